/*
 * Holds the default settings that are added to OD and converts a default into its published value
 * and into a row. Defaults are kept as texts whatever their type; the type decides how they are
 * published and marked in the row. The early keys are constants, while the late ones draw on
 * settings already loaded.
 */
#include "foundation/setting_keys.h"

#include "foundation/texts.h"
#include "schema/shell_tables.h"

namespace kriostor {

Value SettingKey::published() const {
    // Both number and whole go through dot_koma; a text is published unchanged, so "38" under
    // VYJ_SPER stays a text.
    return type == text ? Value(value) : Value(dot_koma(value));
}

FieldValues SettingKey::row() const {
    // The type field has only "C" and "N", so a whole number is stored as "N" and told from other
    // numbers by `intg`.
    return {{OD.zn, zn},
            {OD.value, value},
            {OD.comment, comment},
            {OD.type, type == text ? "C" : "N"},
            {OD.intg, type == whole},
            {OD.grp, grp}};
}

std::vector<SettingKey> early_keys() {
    using enum SettingKey::Type;
    // Each entry gives key, type, default and comment; the group left out is 0.
    return {
        {"PATH1C", text, "D:\\0\\", "Шляхи до iмпорту з 1С"},
        {"BULL1C", text, "", "Номенклатува Спермопродукція в 1С"},
        {"KRS1C", text, "", "Склад Кріостор в 1С"},
        {"SVET1C", text, "", "Склад веттоварів в 1С"},
        {"TSONS", text, "", "Відповідальний за ТШО"},
        {"STS", text, "племпідприємство І категорії.", "Статус"},
        {"DOZ_OS", number, "3", "К-ть доз на 1 осіменіння"},
        {"KODVD", number, "0", "Код виду діяльності"},
        {"VYJ_SPER", text, "38", "Виживаємість сперміїв, градусів Цельсія"},
        {"PPS", text, "15", "Кількість ППС"},
        {"DB", number, "0", "Не друкувати підписи дир-гол бух накл"},
        {"DBR", number, "1", "Не друкувати підписи дир-гол бух Рахунках"},
        {"ADDR_D", text, "м.Вербоград-Лісний", "Насел. пункт - в специфікації"},
    };
}

// The settings passed in must already hold the address and the installation flags: ADDRN and ADDRR
// copy `paddr`, NAK follows is_qoz, and ARCH_P follows is_jh.
std::vector<SettingKey> late_keys(const Settings& settings) {
    using enum SettingKey::Type;
    // A fresh Settings supplies the program's own defaults for LUX_HV and the two PAS_ keys,
    // whatever the session's settings hold by now.
    const Settings built_in;
    // PAS_SHIFT and PAS_STEP record the constants of pas(). Secrets already stored can be read
    // only with the pair that scrambled them, so changing these defaults affects an installation
    // whose OD does not have the rows yet.
    return {
        {"PROJ_MIN", number, "386.73", "Прожитковий мінімум", 3},
        {"ADDRN", text, settings.text("paddr"), "Адреса для накладних"},
        {"NAK", number, settings.is_qoz ? "1" : "0", "Спільна нумерація накладних - 1"},
        {"ADDRR", text, settings.text("paddr"), "Адреса для рахунків"},
        {"DAYAR", number, "1", "Щоденна архівація"},
        {"PNAKL_ZVED", number, "0", "Зведена податкова накладна - 1"},
        {"TELZV", text, "", "Телефон для звірки"},
        {"LET_P", text, "Заступник директора", "Посада - Лист"},
        {"LET_L", text, "", "П.І.Б. - Лист"},
        {"PPECH", whole, "0", "Друкувати печатку"},
        {"PDYR", whole, "0", "Друкувати підпис директора"},
        {"PBUH", whole, "0", "Друкувати підпис бухгалтера"},
        {"PPECH_DB", whole, "0", "Друкувати печатку+Дир-Бух"},
        {"PPECH_D", whole, "0", "Друкувати печатку+Диир"},
        {"PPECH_B", whole, "0", "Друкувати печатку+бух"},
        {"ARCH_P", whole, settings.is_jh ? "1" : "0", "Архівація з паролем"},
        {"SVD_N1", text, "Особа", "Свідоцтво: назва першої кнопки"},
        {"SVD_T1", text, "Прізвище Ім'я По батькові, с. ___, ___ район, ___ область", "Свідоцтво: текст першої кнопки"},
        {"SVD_N2", text, "Господарство", "Свідоцтво: назва другої кнопки"},
        {"SVD_T2", text, "Назва господарства, ___ район, ___ область", "Свідоцтво: текст другої кнопки"},
        {"LUX_HV", text, built_in.plux_hv, "Код привілейованого користувача"},
        {"PAS_SHIFT", whole, p00(built_in.scrambler.shift), "Шифрування паролів: зсув (не змінювати)"},
        {"PAS_STEP", whole, p00(built_in.scrambler.step), "Шифрування паролів: крок (не змінювати)"},
    };
}

}  // namespace kriostor
