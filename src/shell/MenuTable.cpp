/*
 * Holds the whole menu as one constant table and answers every lookup from it. Heads, submenus,
 * separators and working items are flat rows, with nesting given only by row order and level. An
 * item carries just its action name, through which its right is looked up on demand, while a
 * separator carries its own family and position. Lookups hand out pointers into the table, never
 * copies, so they stay valid for the whole run. Two checks sit on top: one against a given set of
 * rights, one through MayDo.
 */
#include "shell/MenuTable.h"

#include "ui/FormControls.h"
#include "shell/ShellTexts.h"
#include "core/UserRights.h"
#include "core/WorkingState.h"

namespace {

using namespace ShellText;
using O = Opening;

// One-letter aliases for the eight rights families, short enough to keep the separator rows on one
// line. They serve as indexes into the rights array in EntryAllowedBy, so their values must stay
// below RightsFamilyCount; a separator with a family outside that range counts as allowed for
// everybody.
constexpr int A = RightsInventory, B = RightsStockReports, D = RightsServices, H = RightsLedger,
              R = RightsLedgerReports, K = RightsTreasury, G = RightsCashReports, S = RightsAdmin;

// Separator family given to working items, whose own family comes from their action instead.
constexpr int None = -1;

// A head in the menu bar, always level 0. All heads share the control name "MNU_Titr", so the
// index alone tells them apart.
constexpr MenuEntry top(int index, const char16_t *caption)
{
    // The values are positional and must follow the member order of MenuEntry. The empty action
    // leaves a head without a name of its own to look up, and FindMenuAction therefore refuses
    // empty names.
    return {0, MenuKind::Top, "MNU_Titr", index, -1, 0, caption, "", "", O::Nothing, "", 0, false, -1, nullptr};
}

// A submenu head, always level 1. The level 2 rows after it are its content, up to the next row of
// level 1 or 0; moving such a row past another head moves it to another menu.
constexpr MenuEntry sub(const char *control, int index, const char16_t *caption)
{
    return {1, MenuKind::Submenu, control, index, -1, 0, caption, "", "", O::Nothing, "", 0, false, -1, nullptr};
}

// A separator takes up an index in its control array and, where it has a family, a rights position
// too. Counting family A from 1, two items come first, so the first separator is 3, the next item
// 4 and the next separator 5. Separators between submenus pass -1 and 0 and stand outside this
// count. Inserting a row in a family therefore shifts the positions written in the later
// separators.
constexpr MenuEntry sep(int level, const char *control, int index, int family, int position)
{
    // The family and position given here are stored in the row because a separator has no action
    // from which a right could be found.
    return {level, MenuKind::Separator, control, index, family, position, Separator, "",
            "",    O::Nothing,          "",      0,     false,  -1,       nullptr};
}

// One working item; its right is its action's (core/Actions.cpp). `cat` and
// `catTitle` place it in the shortcut catalogue.
struct I
{
    // 1 directly under a head, 2 inside a submenu.
    int level;
    const char *control;
    // Number within the control array, not the place in the table. Gaps are allowed:
    // "MNU_H_ENorek" goes from 6 to 8 and then to 10.
    int index;
    const char16_t *caption;
    // Identity of the item and the key to its right. It may differ from the target:
    // "frm_A_T_Norek" runs "SelectPerson", yet its right is still looked up under "frm_A_T_Norek".
    const char *action;
    Opening opening;
    // What the opening acts on, such as a form or routine name. Several rows may share one target,
    // so it can't identify an item.
    const char *target;
    // Tells apart rows with the same target: "frm_A_Faktor" is opened with 1, 2, 10, 6 or 7, and
    // the matching "OpenFaktor" row carries the same number. 0 where the row gives none.
    int arg = 0;
    // Shortcut in Qt's text form, such as "Ctrl+Shift+F7"; empty for none. No two rows use the
    // same one.
    const char *key = "";
    // Catalogue number, -1 for items outside the catalogue. Numbers are unique but need not follow
    // the row order: in "MNU_A_Havale" they run 15, 17, 16, 18.
    int cat = -1;
    // May be null even when a catalogue number is set, as for "frm_A_TAnbar", so test it before
    // use.
    const char16_t *catTitle = nullptr;
    // Comes last because few rows set it. A row that does must also spell out the title before it,
    // which is why "frmH_Setting" passes nullptr there.
    bool modeless = false;

    // The implicit conversion lets these short rows stand in the MenuEntry array beside top, sub
    // and sep.
    constexpr operator MenuEntry() const
    {
        // The order differs from the one above: MenuEntry takes the key before the action, and
        // modeless before the catalogue values.
        return {level,  MenuKind::Item, control, index, None,     0,   caption, key,
                action, opening,        target,  arg,   modeless, cat, catTitle};
    }
};

// Menu order is the order of the rights positions: keep the rows in it.
const MenuEntry kMenu[] = {
    top(0, TitrAnbar),
    sub("MNU_Anbar", 0, SubTarif),
    I{2, "MNU_A_Anbar", 0, A_TAnbar, "frm_A_TAnbar", O::Window, "frm_A_TAnbar", 0, "", 1},
    I{2, "MNU_A_Anbar", 1, A_SelKala, "frm_A_SelKala", O::Window, "frm_A_SelKala", 0, "", 2, C_SelKala},
    sep(2, "MNU_A_Anbar", 2, A, 3),
    I{2, "MNU_A_Anbar", 3, A_TVahed, "frm_A_TVahed", O::Window, "frm_A_TVahed", 0, "", 3},
    sep(2, "MNU_A_Anbar", 4, A, 5),
    I{2, "MNU_A_Anbar", 5, A_Persons, "frm_A_T_Norek", O::Routine, "SelectPerson", 0, "", 4, C_Persons},
    I{2, "MNU_A_Anbar", 6, A_Vizitor, "frm_A_Vizitor", O::Window, "frm_A_Vizitor", 0, "", 5, C_Vizitor},
    sep(2, "MNU_A_Anbar", 7, A, 8),
    I{2, "MNU_A_Anbar", 8, A_Setting, "frm_A_Setting", O::Window, "frm_A_Setting", 0, "", 6},
    I{2, "MNU_A_Anbar", 9, A_Sotoh, "Frm_A_Sotoh", O::Window, "Frm_A_Sotoh"},
    sep(1, "MNU_Anbar", 1, -1, 0),
    sub("MNU_Anbar", 2, SubFaktor),
    I{2, "MNU_A_Faktor", 0, A_FaktorK, "Md_Faktor_K", O::NewDocument, "frm_A_Faktor", 1, "F7", 7, C_FaktorK},
    I{2, "MNU_A_Faktor", 1, A_FaktorEK, "Md_Faktor_EK", O::DocumentList, "OpenFaktor", 1, "Ctrl+F7", 8},
    sep(2, "MNU_A_Faktor", 2, A, 13),
    I{2, "MNU_A_Faktor", 3, A_FaktorF, "Md_Faktor_F", O::NewDocument, "frm_A_Faktor", 2, "Shift+F7", 9, C_FaktorF},
    I{2, "MNU_A_Faktor", 4, A_FaktorEF, "Md_Faktor_EF", O::DocumentList, "OpenFaktor", 2, "Ctrl+Shift+F7", 10},
    sep(2, "MNU_A_Faktor", 5, A, 16),
    I{2, "MNU_A_Faktor", 6, A_FaktorP, "Md_Faktor_P", O::NewDocument, "frm_A_Faktor", 10},
    I{2, "MNU_A_Faktor", 7, A_FaktorEP, "Md_Faktor_EP", O::DocumentList, "OpenFaktor", 10},
    sep(1, "MNU_Anbar", 3, -1, 0),
    sub("MNU_Anbar", 4, SubBarghasht),
    I{2, "MNU_A_Barghsht", 0, A_FaktorBK, "Md_Faktor_BK", O::NewDocument, "frm_A_Faktor", 6, "", 11, C_FaktorBK},
    I{2, "MNU_A_Barghsht", 1, A_FaktorBEK, "Md_Faktor_BEK", O::DocumentList, "OpenFaktor", 6, "", 12, C_FaktorBEK},
    sep(2, "MNU_A_Barghsht", 2, A, 21),
    I{2, "MNU_A_Barghsht", 3, A_FaktorBF, "Md_Faktor_BF", O::NewDocument, "frm_A_Faktor", 7, "", 13, C_FaktorBF},
    I{2, "MNU_A_Barghsht", 4, A_FaktorBEF, "Md_Faktor_BEF", O::DocumentList, "OpenFaktor", 7, "", 14, C_FaktorBEF},
    sep(1, "MNU_Anbar", 5, -1, 0),
    sub("MNU_Anbar", 6, SubHavale),
    I{2, "MNU_A_Havale", 0, A_Havaleh, "frm_A_Havaleh", O::NewDocument, "frm_A_Havaleh", 4, "", 15},
    I{2, "MNU_A_Havale", 1, A_Tolid, "frm_A_Havaleh_M", O::NewDocument, "frm_A_HTolod", 5, "", 17, C_Tolid},
    sep(2, "MNU_A_Havale", 2, A, 26),
    I{2, "MNU_A_Havale", 3, A_HavalehE, "Md_Havaleh_E", O::DocumentList, "OpenFaktor", 4, "", 16},
    I{2, "MNU_A_Havale", 4, A_TolidE, "Md_Havaleh_M_E", O::DocumentList, "OpenFaktor", 5, "", 18, C_TolidE},

    top(1, TitrAnbarReports),
    I{1, "MNU_B_Report", 0, B_Kartex, "Gfrm_A_Kartex", O::Window, "Gfrm_A_Kartex", 0, "", 20},
    I{1, "MNU_B_Report", 1, B_Kala, "Gfrm_A_Kala", O::Window, "Gfrm_A_Kala", 0, "", 21, C_Kala},
    sep(1, "MNU_B_Report", 2, B, 3),
    I{1, "MNU_B_Report", 3, B_SodKala, "Gfrm_A_SodKala", O::Window, "Gfrm_A_SodKala"},
    I{1, "MNU_B_Report", 4, B_Had, "Gfrm_A_Had", O::Window, "Gfrm_A_Had"},
    sep(1, "MNU_B_Report", 5, B, 6),
    I{1, "MNU_B_Report", 6, B_Eftetah, "frm_A_Eftetah", O::Window, "frm_A_Eftetah"},
    sep(1, "MNU_B_Report", 7, B, 8),
    I{1, "MNU_B_Report", 8, B_Forosh, "Gfrm_A_Forosh", O::Window, "Gfrm_A_Forosh"},

    top(2, TitrKhadamat),
    I{1, "MNU_D_Khadamat", 0, D_Setting, "frm_KH_Setting", O::Window, "frm_KH_Setting", 0, "", 30, C_KhSetting},
    sep(1, "MNU_D_Khadamat", 1, D, 2),
    // The services invoice sets no document kind of its own.
    I{1, "MNU_D_Khadamat", 2, D_New, "frm_KH_Khadamat", O::Window, "frm_KH_Khadamat", 0, "", 31, C_KhNew},
    I{1, "MNU_D_Khadamat", 3, D_Edit, "Md_E_Khadamat", O::DocumentList, "OpenFaktor", 3, "", 32, C_KhEdit},

    top(3, TitrHesabdari),
    sub("MNU_Norek", 0, SubTarif),
    I{2, "MNU_H_TNorek", 0, H_Dore, "frmH_Dore", O::Window, "frmH_Dore", 0, "", 40},
    I{2, "MNU_H_TNorek", 1, H_Sotoh, "frmH_Sotoh", O::Window, "frmH_Sotoh", 0, "", 41, C_Sotoh},
    I{2, "MNU_H_TNorek", 2, H_Norek, "frmH_Norek", O::Window, "frmH_Norek", 0, "F5", 42},
    sep(2, "MNU_H_TNorek", 3, H, 4),
    I{2, "MNU_H_TNorek", 4, H_Project, "MD_Project", O::Routine, "PickProject", 0, "", 43, C_Project},
    I{2, "MNU_H_TNorek", 5, H_Hazine, "MD_Hazine", O::Routine, "PickHazine", 0, "", 44, C_Hazine},
    sep(2, "MNU_H_TNorek", 6, H, 7),
    I{2, "MNU_H_TNorek", 7, H_Sarfasl, "frmH_Sarfasl", O::Window, "frmH_Sarfasl", 0, "", 45},
    sep(2, "MNU_H_TNorek", 8, H, 9),
    I{2, "MNU_H_TNorek", 9, H_Setting, "frmH_Setting", O::Window, "frmH_Setting", 0, "", 46, nullptr, true},
    I{2, "MNU_H_TNorek", 10, H_SelDore, "frmH_SelDore", O::Window, "frmH_SelDore", 0, "", 47, C_SelDore, true},
    sub("MNU_Norek", 1, SubAsnad),
    I{2, "MNU_H_SNorek", 0, H_Sanad, "frmH_Sanad", O::Window, "frmH_Sanad", 0, "F6", 48, C_Sanad},
    sep(2, "MNU_H_SNorek", 1, H, 13),
    I{2, "MNU_H_SNorek", 2, H_SH_Sanad, "frmH_SH_Sanad", O::Window, "frmH_SH_Sanad", 0, "Ctrl+F6", 49, C_SH_Sanad},
    sub("MNU_Norek", 2, SubEmkanat),
    I{2, "MNU_H_ENorek", 0, H_Copy, "frmH_CopySanad", O::Window, "frmH_CopySanad", 0, "", 50},
    I{2, "MNU_H_ENorek", 1, H_Edgham, "frmH_Edgham", O::Window, "frmH_Edgham", 0, "", 51},
    I{2, "MNU_H_ENorek", 2, H_Sort, "Md_Asnad_Sort", O::Routine, "SortAsnad", 0, "", 52},
    I{2, "MNU_H_ENorek", 3, H_Ghatie, "Md_Asnad_Ghatie", O::Routine, "FinalizeTempAsnad", 0, "", 53},
    sep(2, "MNU_H_ENorek", 4, H, 19),
    I{2, "MNU_H_ENorek", 5, H_Search, "frmH_SH_Sabt", O::Window, "frmH_SH_Sabt", 0, "", 54, C_Search},
    I{2, "MNU_H_ENorek", 6, H_Print, "frmH_PSanad", O::Window, "frmH_PSanad"},
    sep(2, "MNU_H_ENorek", 8, H, 22),
    I{2, "MNU_H_ENorek", 10, H_Sod, "frm_H_Sod", O::Window, "frm_H_Sod"},
    I{2, "MNU_H_ENorek", 11, H_Ekhtetamie, "frm_H_Ekhtetamie", O::Window, "frm_H_Ekhtetamie"},

    top(4, TitrHesabdariReports),
    sub("MNU_Norek_R", 0, SubDafater),
    I{2, "MNU_R_GNorek", 0, R_Roz, "Gfrm_H_Daftar_Roz", O::Window, "Gfrm_H_Daftar_Roz", 0, "", 60},
    sep(2, "MNU_R_GNorek", 1, R, 2),
    I{2, "MNU_R_GNorek", 2, R_Daftar_H, "Gfrm_H_Daftar_H", O::Window, "Gfrm_H_Daftar_H", 0, "", 61, C_Daftar_H},
    I{2, "MNU_R_GNorek", 3, R_Daftar_S, "Gfrm_H_Daftar_S", O::Window, "Gfrm_H_Daftar_S", 0, "", 62, C_Daftar_S},
    I{2, "MNU_R_GNorek", 4, R_Daftar_HS, "Gfrm_H_Daftar_HS", O::Window, "Gfrm_H_Daftar_HS", 0, "", 63, C_Daftar_HS},
    sep(2, "MNU_R_GNorek", 5, R, 6),
    I{2, "MNU_R_GNorek", 6, R_Tree, "frmH_tree", O::Window, "frmH_tree", 0, "", 64, C_Tree},
    sub("MNU_Norek_R", 3, SubTaraz),
    I{2, "MNU_R_GTaraz", 0, R_TarazKol, "Gfrm_H_PR", O::Routine, "OpenGeneralReport", 0, "", 65},
    sep(2, "MNU_R_GTaraz", 1, R, 9),
    I{2, "MNU_R_GTaraz", 2, R_Taraz4, "Gfrm_H_Trz_Maly", O::Window, "Gfrm_H_Trz_Maly", 0, "", 66, C_Taraz4},

    top(5, TitrKhazane),
    sub("MNU_KHazaneh", 0, SubTarif),
    I{2, "MNU_K_Tarif", 0, K_TBank, "frmK_TBank", O::Window, "frmK_TBank", 0, "", 70},
    sep(2, "MNU_K_Tarif", 1, K, 2),
    I{2, "MNU_K_Tarif", 2, K_Sandogh, "frmK_Sandogh", O::Window, "frmK_Sandogh", 0, "", 71, C_Sandogh},
    I{2, "MNU_K_Tarif", 3, K_HBank, "frmK_HBank", O::Window, "frmK_HBank", 0, "", 72},
    I{2, "MNU_K_Tarif", 4, K_Daste, "frmK_Daste", O::Window, "frmK_Daste", 0, "", 73},
    sep(2, "MNU_K_Tarif", 5, K, 6),
    I{2, "MNU_K_Tarif", 6, K_Edit, "frmK_Edit", O::Window, "frmK_Edit", 0, "", 74},
    I{2, "MNU_K_Tarif", 7, K_Setting, "frmK_Setting", O::Window, "frmK_Setting", 0, "", 75, C_KSetting},
    sub("MNU_KHazaneh", 1, SubBankPay),
    I{2, "MNU_K_Bank", 0, K_Check, "frmK_Check", O::Window, "frmK_Check", 0, "", 76},
    I{2, "MNU_K_Bank", 1, K_SelDaste, "frmK_SelDaste", O::Window, "frmK_SelDaste", 0, "", 77},
    sep(2, "MNU_K_Bank", 2, K, 11),
    I{2, "MNU_K_Bank", 3, K_Scheck, "frmK_Scheck", O::Window, "frmK_Scheck", 0, "", 78},
    sub("MNU_KHazaneh", 2, SubBankReceive),
    I{2, "MNU_K_Daryaft", 0, K_Variz, "frmK_Variz", O::Window, "frmK_Variz", 0, "", 79, C_Variz},
    sep(2, "MNU_K_Daryaft", 1, K, 14),
    I{2, "MNU_K_Daryaft", 2, K_VCheck, "frmK_VCheck", O::Window, "frmK_VCheck", 0, "", 80},
    sep(2, "MNU_K_Daryaft", 3, K, 16),
    I{2, "MNU_K_Daryaft", 4, K_Vchecks, "frmK_Vchecks", O::Window, "frmK_Vchecks", 0, "", 81},
    I{2, "MNU_K_Daryaft", 5, K_VarizEdit, "Md_Variz_Edit", O::Window, "frmK_Variz_Edit", 200, "", 82},
    sub("MNU_KHazaneh", 3, SubNaghd),
    I{2, "MNU_K_Naghd", 0, K_PNaghd, "Md_P_Naghd", O::Window, "frmK_Naghd", 100, "", 83, C_PNaghd},
    I{2, "MNU_K_Naghd", 1, K_PENaghd, "Md_PE_Naghd", O::Window, "frmK_Variz_Edit", 100, "", 84, C_PENaghd},
    sep(2, "MNU_K_Naghd", 2, K, 21),
    I{2, "MNU_K_Naghd", 3, K_DNaghd, "Md_D_Naghd", O::Window, "frmK_Naghd", 101, "", 85, C_DNaghd},
    I{2, "MNU_K_Naghd", 4, K_DENaghd, "Md_DE_Naghd", O::Window, "frmK_Variz_Edit", 101, "", 86, C_DENaghd},

    top(6, TitrKhazaneReports),
    sub("MNU_KHazaneh_R", 0, SubChecks),
    I{2, "MNU_G_Report", 0, G_Taghvim, "frmK_Taghvim", O::Routine, "PickTaghvimDate", 0, "", 90},
    sep(2, "MNU_G_Report", 1, G, 2),
    I{2, "MNU_G_Report", 2, G_Check, "Gfrm_K_Check", O::Window, "Gfrm_K_Check", 0, "", 91},
    I{2, "MNU_G_Report", 3, G_VCheck, "Gfrm_K_VCheck", O::Window, "Gfrm_K_VCheck", 0, "", 92},
    sep(2, "MNU_G_Report", 4, G, 5),
    I{2, "MNU_G_Report", 5, G_Daftar, "Gfrm_K_Daftar", O::Window, "Gfrm_K_Daftar", 0, "", 93},

    top(7, TitrModir),
    I{1, "MNU_Modir", 0, S_Backup, "MD_Back_Data", O::Routine, "BackUp_Data", 0, "", 100},
    I{1, "MNU_Modir", 1, S_Restore, "MD_Restore_Data", O::Routine, "Restore_Data", 0, "", 101},
    sep(1, "MNU_Modir", 2, S, 3),
    I{1, "MNU_Modir", 3, S_Users, "frmTUser", O::Window, "frmTUser", 0, "", 102},
    sep(1, "MNU_Modir", 4, S, 5),
    I{1, "MNU_Modir", 5, S_Sql, "frmSQL", O::Routine, "frmSQL", 0, "", 103},
    sep(1, "MNU_Modir", 6, S, 7),
    I{1, "MNU_Modir", 7, S_Subsystem, WorkstationsAction, O::Window, "frmSubsystem"},
    sep(1, "MNU_Modir", 8, S, 9),

    top(8, TitrExit),
    I{1, "MNU_Exit", 0, X_Close, "MDI_Close", O::Nothing, "", 0, "F12"},
    I{1, "MNU_Exit", 1, X_Exit, "MDI_Exit", O::Routine, "MDI_Exit", 0, "Ctrl+F12"},
    I{1, "MNU_Exit", 2, X_Skin, "MDI_Skin", O::Routine, "MDI_Skin"},
    sep(1, "MNU_Exit", 3, -1, 0),
    I{1, "MNU_Exit", 4, X_Picture, "MDI_Picture", O::Routine, "MDI_Picture"},
    I{1, "MNU_Exit", 5, X_NoPicture, "MDI_NoPicture", O::Routine, "MDI_NoPicture"},
};

} // namespace

QString MenuEntry::controlName() const
{
    return ControlArrayName(QLatin1String(control), index);
}

// Rights family of the row, or -1 when no right is found for its action.
int MenuEntry::family() const
{
    if (isSeparator())
        return sepFamily;
    // Looked up on each call, so the table holds no copy of a right that could drift from the list
    // of actions.
    const ActionRight *right = FindActionRight(actionName());
    return right ? right->family : -1;
}

// Position within the family's rights. The 0 for a missing right goes together with family -1;
// counted positions begin at 1.
int MenuEntry::position() const
{
    if (isSeparator())
        return sepPosition;
    const ActionRight *right = FindActionRight(actionName());
    return right ? right->position : 0;
}

std::span<const MenuEntry> MenuTable()
{
    return kMenu;
}

// Control names compare without regard to case, but the index must match exactly. An index in a
// gap, such as 7 in "MNU_H_ENorek", gives null.
const MenuEntry *FindMenuEntry(const QString &control, int index)
{
    for (const MenuEntry &e : kMenu) {
        if (e.index == index && control.compare(QLatin1String(e.control), Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

// Unlike control names, action names must match in case.
const MenuEntry *FindMenuAction(const QString &action)
{
    // Heads and separators have an empty action, so without this test an empty name would return
    // the first head.
    if (action.isEmpty())
        return nullptr;
    for (const MenuEntry &e : kMenu) {
        if (action == QLatin1String(e.action))
            return &e;
    }
    return nullptr;
}

// Rows come in table order, which is also the order of the rights positions, and include the
// family's separators.
QList<const MenuEntry *> FamilyEntries(int family)
{
    QList<const MenuEntry *> entries;
    for (const MenuEntry &e : kMenu) {
        // The test for a negative family keeps -1 from collecting the rows that have no right at
        // all; such a call returns an empty list.
        if (family >= 0 && e.family() == family)
            entries << &e;
    }
    return entries;
}

// Judges a row by the rights passed in, one string per family, so it also works for a user other
// than the one logged in.
bool EntryAllowedBy(const MenuEntry &entry, const std::array<QString, 8> &rights)
{
    if (!entry.isSeparator())
        return ActionAllowedBy(entry.actionName(), rights);
    // Separators without a family, such as those between submenus, are allowed for everybody. The
    // upper bound also keeps the index below within the array.
    if (entry.sepFamily < 0 || entry.sepFamily >= RightsFamilyCount)
        return true;
    // For the first separator of "MNU_A_Anbar" this tests position 3 in the string of family A.
    return RightAllows(rights[entry.sepFamily], entry.sepPosition);
}

// Separators always give false here, whatever their right; ask EntryAllowedBy about those.
bool IsMenuEntryShown(const MenuEntry &entry)
{
    return !entry.isSeparator() && MayDo(entry.actionName());
}
