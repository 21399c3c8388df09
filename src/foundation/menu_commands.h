#pragma once

// The commands of the shell's menus and toolbar. Each is added by the commands.cpp of the folder that it belongs to;
// those of a folder's own pad are declared there.

#include "foundation/command_ids.h"

namespace kriostor::cmd {

// Directories
inline constexpr Command<> corgp{"corgp"};                      ///< the organisations tree
inline constexpr Command<> hold{"hold"};                        ///< price policies
inline constexpr Command<> gosp_o{"gosp_o"};                    ///< farms with which there are dealings
inline constexpr Command<> kerivn{"kerivn"};                    ///< managers' birthdays in the coming month
inline constexpr Command<> kerivn_at_start{"kerivn_at_start"};  ///< the same after the morning archive
inline constexpr Command<> kerivna{"kerivna"};                  ///< all managers
inline constexpr Command<> bull{"bull"};                        ///< the bulls directory of the working year
inline constexpr Command<> bankm{"bankm"};                      ///< bank accounts
inline constexpr Command<> np_d{"np_d"};                        ///< kinds of receipt
inline constexpr Command<> pr_d{"pr_d"};                        ///< products paid for

// Stock
inline constexpr Command<> ord{"ord"};                      ///< dispatch orders
inline constexpr Command<> sper{"sper"};                    ///< collections
inline constexpr Command<> post{"post"};                    ///< purchases
inline constexpr Command<> brak{"brak"};                    ///< culls
inline constexpr Command<> doz_new{"doz_new"};              ///< recounts the dose stock
inline constexpr Command<> bank_inv{"bank_inv"};            ///< the stock-taking act
inline constexpr Command<> bank_zd{"bank_zd"};              ///< stock of admitted bulls
inline constexpr Command<> bank_zd_sales{"bank_zd_sales"};  ///< the same with three years of sales
inline constexpr Command<> bank_zn{"bank_zn"};              ///< stock of bulls that are not admitted
inline constexpr Command<> bank_zn_sales{"bank_zn_sales"};  ///< the same with three years of sales

// Vet goods
inline constexpr Command<> vet{"vet"};  ///< vet-goods invoices
inline constexpr Command<> mat{"mat"};  ///< the vet-goods directory

// Sales documents
inline constexpr Command<> nakls{"nakls"};    ///< semen invoices
inline constexpr Command<> v_nakl{"v_nakl"};  ///< consolidated invoices
inline constexpr Command<> p_nakl{"p_nakl"};  ///< tax invoices
inline constexpr Command<> p_zero{"p_zero"};  ///< sales that lack a tax invoice
inline constexpr Command<> rf{"rf"};          ///< invoices for payment
inline constexpr Command<> prod{"prod"};      ///< product dispatches
inline constexpr Command<> dog{"dog"};        ///< contracts
inline constexpr Command<> svid_p{"svid_p"};  ///< breeding certificates
inline constexpr Command<> svid_v{"svid_v"};  ///< veterinary certificates

// Settlements
inline constexpr Command<> np1{"np1"};                  ///< receipts
inline constexpr Command<> np2{"np2"};                  ///< repayments of doubtful debts
inline constexpr Command<> np3{"np3"};                  ///< repayments of hopeless debts
inline constexpr Command<> ost1{"ost1"};                ///< opening balances
inline constexpr Command<> ost2{"ost2"};                ///< of doubtful debts
inline constexpr Command<> ost3{"ost3"};                ///< of hopeless debts
inline constexpr Command<> z_sumn1{"z_sumn1"};          ///< doubtful debts as at a month
inline constexpr Command<> z_sumn2{"z_sumn2"};          ///< hopeless debts as at a month
inline constexpr Command<> obm1{"obm1"};                ///< turnovers by farm
inline constexpr Command<> obm2{"obm2"};                ///< their totals
inline constexpr Command<> obm3{"obm3"};                ///< repayments of doubtful debts by farm
inline constexpr Command<> z_nadp{"z_nadp"};            ///< postings of a month
inline constexpr Command<> z_npm{"z_npm"};              ///< receipts by product for a month
inline constexpr Command<> z_np{"z_np"};                ///< the same for any period
inline constexpr Command<> who_debtors{"who_debtors"};  ///< all debtors
inline constexpr Command<> who_over{"who_over"};        ///< those who owe more than an amount
inline constexpr Command<> who_all{"who_all"};          ///< every farm with a balance or a movement
inline constexpr Command<> who_debtors_doubtful{
    "who_debtors_doubtful"};  ///< these three with doubtful and hopeless debts
inline constexpr Command<> who_over_doubtful{"who_over_doubtful"};
inline constexpr Command<> who_all_doubtful{"who_all_doubtful"};
inline constexpr Command<> borg3{"borg3"};      ///< debts older than three years
inline constexpr Command<> act_p{"act_p"};      ///< reconciliation acts by product
inline constexpr Command<> act_sp{"act_sp"};    ///< with a balance per month
inline constexpr Command<> exp1c_n{"exp1c_n"};  ///< the export to 1С

// Sales and usage reports
inline constexpr Command<> sper_report{"sper_report"};      ///< doses sent per farm
inline constexpr Command<> vikor{"vikor"};                  ///< usage per bull for a period
inline constexpr Command<> vikor_year{"vikor_year"};        ///< for the working year
inline constexpr Command<> vikor_l{"vikor_l"};              ///< by line
inline constexpr Command<> vikor_f{"vikor_f"};              ///< per bull and packaging
inline constexpr Command<> vikor_f_year{"vikor_f_year"};    ///< for the working year
inline constexpr Command<> vikor_f_mixed{"vikor_f_mixed"};  ///< only bulls with several packagings
inline constexpr Command<> vikor_s{"vikor_s"};              ///< for one packaging
inline constexpr Command<> vikor_zo{"vikor_zo"};            ///< inside and outside the service zone
inline constexpr Command<> spero{"spero"};                  ///< sales by region
inline constexpr Command<> spero_y{"spero_y"};              ///< by region over all years
inline constexpr Command<> sperb{"sperb"};                  ///< by month
inline constexpr Command<> speroa{"speroa"};                ///< by farm
inline constexpr Command<> povern{"povern"};                ///< returns
inline constexpr Command<> sper_zv{"sper_zv"};              ///< dispatches by bull and order
inline constexpr Command<> sper_zvd{"sper_zvd"};            ///< of subsidised bulls
inline constexpr Command<> sper_zva{"sper_zva"};            ///< by bull per farm
inline constexpr Command<> sper_zvb{"sper_zvb"};            ///< by bull and farm
inline constexpr Command<> sper_zvz{"sper_zvz"};            ///< their summary
inline constexpr Command<> sperop{"sperop"};                ///< sales by district and breed
inline constexpr Command<> speropm{"speropm"};              ///< of dairy breeds
inline constexpr Command<> upl_y{"upl_y"};                  ///< sales against the previous year
inline constexpr Command<> upl_n{"upl_n"};                  ///< table 22
inline constexpr Command<> upl_f{"upl_f"};                  ///< table 23
inline constexpr Command<> upl_z{"upl_z"};                  ///< table 24
inline constexpr Command<> upl_s{"upl_s"};                  ///< table 25
inline constexpr Command<> upl_r{"upl_r"};                  ///< table 26
inline constexpr Command<> upl_p{"upl_p"};                  ///< table 27
inline constexpr Command<> upl_g{"upl_g"};                  ///< table 28
inline constexpr Command<> vv_sper{"vv_sper"};              ///< products sent, by district
inline constexpr Command<> vv_sperg{"vv_sperg"};            ///< by farm
inline constexpr Command<> zakr_bull{"zakr_bull"};          ///< assigned doses against the stock
inline constexpr Command<> zakr_gosp{"zakr_gosp"};          ///< farms that are short of them

// Subsidies
inline constexpr Command<> dot{"dot"};          ///< the subsidy manager
inline constexpr Command<> dotps{"dotps"};      ///< that of the private sector
inline constexpr Command<> dot_a{"dot_a"};      ///< sales by bull with subsidy classes
inline constexpr Command<> dot_n{"dot_n"};      ///< subsidised bulls in stock
inline constexpr Command<> dot_nr{"dot_nr"};    ///< the same with three years of sales
inline constexpr Command<> dod_inf{"dod_inf"};  ///< "Додаток 11"

// Catalogues
inline constexpr Command<> kt{"kt"};    ///< the dairy catalogue; it checks its folder setting itself
inline constexpr Command<> ktb{"ktb"};  ///< the beef catalogue, likewise
inline constexpr Command<> svd{"svd"};  ///< pedigree certificates from ОРСЕК

// Employees and trips
inline constexpr Command<> peop{"peop"};          ///< employees
inline constexpr Command<> pos{"pos"};            ///< positions
inline constexpr Command<> prv{"prv"};            ///< reasons for a visit
inline constexpr Command<> rc{"rc"};              ///< nitrogen runs
inline constexpr Command<> rc_5{"rc_5"};          ///< runs with debtors
inline constexpr Command<> vidr{"vidr"};          ///< business trips
inline constexpr Command<> vidr_mn{"vidr_mn"};    ///< workbook of managers' visits
inline constexpr Command<> vidr_rc{"vidr_rc"};    ///< of runs
inline constexpr Command<> vidr_all{"vidr_all"};  ///< of both

// Service
inline constexpr Command<> arch{"arch"};            ///< archives the data and says how it went
inline constexpr Command<> arch_b1{"arch_b1"};      ///< the archive for the second PC
inline constexpr Command<> cop{"cop"};              ///< copies an archive to a removable disk
inline constexpr Command<> cop_b{"cop_b"};          ///< and from one
inline constexpr Command<> vidnovl{"vidnovl"};      ///< restores from an archive
inline constexpr Command<> vidn_b2{"vidn_b2"};      ///< merges the main PC's archive
inline constexpr Command<> imp_2_ftp{"imp_2_ftp"};  ///< fetches and merges the second site's archive
inline constexpr Command<> cdx{"cdx"};              ///< reindexes
inline constexpr Command<> vib_dir{"vib_dir"};      ///< switches the working year

}  // namespace kriostor::cmd
