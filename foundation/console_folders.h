#pragma once
// The installation folders: the program folder, and the Ini and Output folders
// under the machine-wide data folder, found once from the registry store.

#include <QtCore/QString>

// Folder kinds of GetConsoleFolder. Kinds above 13 give the empty text.
enum FolderKind : unsigned {
    kFolderNewConfigEntry = 0,  // Ini: the default entry of a new configuration
    kFolderConfigFiles = 1,     // Ini: console configuration files
    kFolderPictures = 2,        // program folder + "EMF"
    kFolderPageList = 3,        // Ini
    kFolderCallerId = 4,        // Ini
    kFolderActivityLog = 5,     // Output
    kFolderConsoleLog = 6,      // Output
    kFolderPageHistory = 7,     // Output
    kFolderSpeedDial = 8,       // Ini
    kFolderProgram = 9,         // program folder
    kFolderShortcuts = 10,      // Ini
    kFolderIniFiles = 11,       // Ini: settings, workspace and login files
    kFolderAlias = 12,          // sibling "Alias" of the Ini folder
    kFolderLanguage = 13,       // program folder + "Language"
};

// The registry keys whose default values give the program folder and the data root.
inline constexpr char kExePathKey[] = "SOFTWARE\\Quenby\\TavroVeyraDemo\\Paths\\EXE";
inline constexpr char kDataPathKey[] = "SOFTWARE\\Quenby\\TavroVeyraDemo\\Paths\\DATA";

// The folder of kind (see FolderKind); runs InitConsoleFolders on the first call.
// Folders of kinds 2, 12 and 13 are not created here.
void GetConsoleFolder(QString& folder, unsigned kind);
QString GetConsoleFolder(unsigned kind);

// The one-time set-up: reads the registry store and creates the Ini and Output
// folders. Called by GetConsoleFolder only.
void InitConsoleFolders();

// Puts the folders back to their start values so the next GetConsoleFolder call
// runs the set-up again. For tests.
void ResetConsoleFolders();
