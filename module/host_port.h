// What the command asks of the host it runs in. Each host interface has a
// binding of its own that answers these (plugin/ for 1.x, plugin3/ for 3.x,
// plugin2l/ for far2l); the command itself knows none of them.
#pragma once

#include "portable.h"

#include "command_failure.h"
#include "dialog_template.h"

enum { DialogTextSize = 512, MaxDialogItems = 16 };

// The text of a message id from the plugin's language file; never null.
const TCHAR *GetMessageText(int id);

// ---- Boxes --------------------------------------------------------------------

// The boxes the command shows, for hosts that name each box.
enum HostBox { ErrorBox, ReplaceQuestion, FolderQuestion };

// A warning-coloured box: lines[0] is the title, the last `buttons` lines are
// the buttons, a line "\x01" is a separator; the help topic is "Contents".
// The chosen button's index, or -1.
int ShowHostMessage(HostBox box, bool leftAlign, const TCHAR *const *lines, int count,
                    int buttons);

// The warning box for a failure, drawn as the host draws one: the 1.x host
// the fixed failure box, the others what failed, at which file, and why.
void ShowFailure(const CommandFailure &failure);

// ---- Dialogs ------------------------------------------------------------------

struct DialogValues;

// What the command follows while a dialog runs, in hosts whose dialogs
// tell their plugin of each change: a line that says what the dialog would
// do as it stands, and a last word before it closes.
struct DialogWatch {
    // The text item that the line goes into.
    int lineItem;
    // The line, for the dialog's items as they stand now (read back into
    // the values as after the dialog).
    void (*describe)(const DialogValues &now, TCHAR *line, int size);
    // Asked when a button or Enter would close the dialog (not Esc): false
    // keeps it open as it is, once the command has said why, with the
    // focus on focusItem.
    bool (*mayClose)(const DialogValues &now);
    int focusItem;
};

// True when the host's dialogs can be watched so; the 1.x host's cannot.
bool HostWatchesDialogs();

// What a dialog is given beyond its table, and what it gives back. Set the
// lists and the buffers before the call; the rest is the dialog's answer.
struct DialogValues {
    // A combo box's choices, choiceCount[i] of them; the table's Selected is
    // the one shown first.
    const TCHAR *const *choices[MaxDialogItems];
    int choiceCount[MaxDialogItems];
    // Where an edit's text goes, in textSize[i] characters with the NUL;
    // null: not read back.
    TCHAR *text[MaxDialogItems];
    int textSize[MaxDialogItems];
    // Radio buttons and check boxes: non-zero when selected; a combo box:
    // the position chosen.
    int selected[MaxDialogItems];
    // The item that closed the dialog: a button, or the default one.
    int closedBy;
    // Null: the dialog runs on its own until it closes.
    const DialogWatch *watch;
};

// The dialogs the command shows, for hosts that name each dialog.
enum HostDialog { NewModuleDialogId, OptionsDialogId };

// Shows a centred dialog of count items (at most MaxDialogItems), laid out
// for a width x height dialog, with the help topic. False when cancelled.
bool RunHostDialog(HostDialog dialog, const DialogItemTemplate *templates, int count, int width,
                   int height, const TCHAR *helpTopic, DialogValues *values);

// ---- Settings -----------------------------------------------------------------

// The module kind stored last, or the default when there is none.
int LoadModuleType(int defaultValue);
// Stores the kind; a failure is not reported.
void SaveModuleType(int moduleType);

struct ModuleOptions;

// The options in force: the stored ones, each missing or unfit one at its
// default; a host with no options gives the defaults.
void LoadModuleOptions(ModuleOptions *options);
// Stores every option; a failure is not reported.
void SaveModuleOptions(const ModuleOptions &options);

// The folders that hold template sets: the user's own, below the host's
// profile, and the one shipped beside the plugin; each empty when the host
// has none.
void GetTemplateFolders(TCHAR (&own)[MAX_PATH], TCHAR (&shipped)[MAX_PATH]);

// True when the host's command line can take the prefix; false after the
// box that says why not.
bool HostTakesPrefix(const TCHAR *prefix);

// ---- The panel and the editor -------------------------------------------------

// What the active panel gives for bare and relative names to land in.
enum PanelFolder {
    // Its folder on disk, in the buffer.
    PanelFolderGiven,
    // None: the host keeps the process's current folder in step with its
    // panel itself, or the panel lists no folder on disk; the current
    // folder serves.
    NoPanelFolder,
    // A folder on disk too long for the build's paths: no name may land
    // there, nor in the current folder instead.
    PanelFolderTooLong,
};
PanelFolder GetPanelFolder(TCHAR (&folder)[MAX_PATH]);
// Lets the host show the files just written, with its cursor on this one.
void ShowWrittenFile(const TCHAR *fileName);

// A typed name the host reads from the user's home, as far2l reads a
// leading "~/" in its own file dialogs: true, with that home in `home` and
// *rest the part of the name below it. Hosts with no such rule say false.
bool HostHomeName(const TCHAR *typed, TCHAR (&home)[MAX_PATH], const TCHAR **rest);

// Opens the file (a full path) in the host's editor as a window of its own,
// the cursor on the line (1-based).
void OpenInEditor(const TCHAR *fileName, int line);
