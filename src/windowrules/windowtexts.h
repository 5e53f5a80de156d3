// The window's words: the title, the controls' captions, the names screen
// readers call them by and their hints, the message after "Salin", the
// question before "Threaded (async)", and the entry's edit menu. Both views
// show these same texts.
#pragma once

namespace windowrules {

/// The window's title, and the title of its message boxes.
inline constexpr char16_t AppTitle[] = u"Sebutangka";

/// The entry `cb`: what screen readers call it and its hint.
inline constexpr char EntryName[] = "cb";
inline constexpr char16_t EntryAccessibleName[] = u"Angka";
inline constexpr char16_t EntryHint[] = u"Masukkan angka anda\n(klik kanan untuk menghapus semua)";

/// The result `ch` (what screen readers call it) and the note above it.
inline constexpr char ResultName[] = "ch";
inline constexpr char16_t ResultAccessibleName[] = u"Hasil";
inline constexpr char NoteName[] = "cbNote";

/// A button or check box of the row under the entry: its objectName, its
/// caption ("&" marks its Alt key; the auto-read box has none on screen),
/// what screen readers call it and its hint ("Baca"'s says how to stop a
/// reading). In the order Tab follows after the entry (left to right), then "Pilihan".
struct ControlText
{
    const char *name;
    const char16_t *caption;
    const char16_t *accessibleName;
    const char16_t *hint;
    bool checkBox;
};
inline constexpr ControlText RowControls[] = {
    {"cc", u"&Terbilang", u"Terbilang", u"Tampilkan terbilang dari angka yang anda masukkan",
     false},
    {"cd", u"", u"Baca otomatis", u"Langsung baca setelah menampilkan terbilang", true},
    {"cf", u"&Baca", u"Baca", u"Bacakan terbilang dari angka yang dimasukkan\n(Esc untuk berhenti)",
     false},
    {"ce", u"Threaded (async)", u"Threaded (async)", u"Aktifkan mode asinkronus", true},
    {"cg", u"&Salin", u"Salin", u"Salin teks nominal dan terbilang ke papan klip", false},
};

/// What "Salin" says once the result is on the clipboard, in a box titled
/// AppTitle with one button CopiedOk.
inline constexpr char16_t CopiedMessage[] = u"Sudah tersalin di papan klip, silahkan digunakan ^_^";
inline constexpr char16_t CopiedOk[] = u"OK";

/// The question asked before "Threaded (async)" is switched on: its title,
/// its text with a blank line (two CRs, shown as line breaks) between its two
/// paragraphs, and its buttons (Yes is the default).
inline constexpr char16_t ThreadedQuestionCaption[] = u"Aktifkan threaded (async)";
inline constexpr char16_t ThreadedQuestionText[] =
    u"Jika anda mengaktifkan Threaded(async), proses tidak akan ditangguhkan selama "
    u"pembacaan, tetapi hasil pembacaan bisa jadi tidak sesuai dengan teks terbilang\r\r"
    u"Anda yakin ingin mengaktifkan Threaded(async) ?";
inline constexpr char16_t QuestionYes[] = u"Ya";
inline constexpr char16_t QuestionNo[] = u"Tidak";

/// The entry's edit menu, in Indonesian, in order; an item without a name is
/// a separator. Cut and Copy stay greyed out: the right click that opens the
/// menu has just cleared the entry to its "0", and the clipboard never gets
/// that "0".
enum class EditAction { None, Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };
struct EditMenuItem
{
    EditAction action;
    const char *name; // objectName; nullptr: a separator
    const char16_t *caption;
};
inline constexpr EditMenuItem EditMenu[] = {
    {EditAction::Undo, "edit-undo", u"&Batalkan"},
    {EditAction::Redo, "edit-redo", u"&Ulangi"},
    {EditAction::None, nullptr, u""},
    {EditAction::Cut, "edit-cut", u"Po&tong"},
    {EditAction::Copy, "edit-copy", u"&Salin"},
    {EditAction::Paste, "edit-paste", u"T&empel"},
    {EditAction::Delete, "edit-delete", u"&Hapus"},
    {EditAction::None, nullptr, u""},
    {EditAction::SelectAll, "select-all", u"&Pilih Semua"},
};

/// Whether an item of the edit menu can be chosen, from the entry's state:
/// Undo and Redo when there is something to take back or bring back, Paste
/// when the clipboard holds text, Delete with a selection, Select All with
/// any text; Cut and Copy never.
struct EditState
{
    bool canUndo;
    bool canRedo;
    bool clipboardHasText;
    bool hasSelection;
    bool hasText;
};
constexpr bool EditActionEnabled(EditAction action, const EditState &state)
{
    switch (action) {
    case EditAction::Undo:
        return state.canUndo;
    case EditAction::Redo:
        return state.canRedo;
    case EditAction::Paste:
        return state.clipboardHasText;
    case EditAction::Delete:
        return state.hasSelection;
    case EditAction::SelectAll:
        return state.hasText;
    default:
        return false;
    }
}

} // namespace windowrules
