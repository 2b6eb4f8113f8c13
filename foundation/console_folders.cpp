// The folder lookup: program, Ini and Output folders, set up once from the
// registry store and then only read.
#include "foundation/console_folders.h"

#include "foundation/foundation_globals.h"
#include "foundation/winutils.h"

#include <mutex>

namespace {

// Guards the flag and the three folder strings below. Lookups copy their result out while holding
// it, so no caller gets a reference to the shared strings.
std::mutex g_foldersLock;
bool g_foldersSetUp = false;
QString g_programFolder = QString::fromLatin1(kProgramFolderStart);
QString g_iniFolder = QString::fromLatin1(kIniFolderStart);
QString g_outputFolder = QString::fromLatin1(kOutputFolderStart);

const QString kDataSubPath = QStringLiteral("Halvane/Tavro Veyra Demo");

// The folder above path ("" for a single component).
QString parentOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    // A slash at index 0 is the root itself: "/Ini" gives "/", where left(0) would give an empty
    // string.
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// Takes the folder by value, so appending never alters the stored program folder.
QString withPart(QString folder, const char* part) {
    winutils::AppendPath(&folder, QString::fromLatin1(part), false);
    return folder;
}

// The caller must hold g_foldersLock; std::mutex is not recursive, so locking here again would
// deadlock.
void initLocked() {
    QString exe;
    unsigned size = winutils::kMaxPath * 2;
    // If the read fails or the size is 2 or less, g_programFolder keeps its present value, which
    // on a repeated set-up may come from an earlier read.
    if (winutils::ReadHklmValue(QString::fromLatin1(kExePathKey), nullptr, &exe, &size) ==
            winutils::kErrorSuccess &&
        size > 2)
        g_programFolder = exe;

    QString dataRoot;
    winutils::ReadHklmDefaultPath(&dataRoot, QString::fromLatin1(kDataPathKey));

    // Starts again from dataRoot, so a repeated set-up does not append the subpath twice.
    g_iniFolder = dataRoot;
    winutils::AppendPath(&g_iniFolder, kDataSubPath + QStringLiteral("/Ini"), true);
    g_outputFolder = dataRoot;
    winutils::AppendPath(&g_outputFolder, kDataSubPath + QStringLiteral("/Output"), true);
    g_foldersSetUp = true;
}

}  // namespace

void InitConsoleFolders() {
    std::lock_guard<std::mutex> lock(g_foldersLock);
    initLocked();
}

void GetConsoleFolder(QString& folder, unsigned kind) {
    std::lock_guard<std::mutex> lock(g_foldersLock);
    // Covers a first lookup made without InitConsoleFolders, and one after a reset.
    if (!g_foldersSetUp)
        initLocked();
    switch (kind) {
        case kFolderNewConfigEntry:
        case kFolderConfigFiles:
        case kFolderPageList:
        case kFolderCallerId:
        case kFolderSpeedDial:
        case kFolderShortcuts:
        case kFolderIniFiles:
            folder = g_iniFolder;
            break;
        case kFolderActivityLog:
        case kFolderConsoleLog:
        case kFolderPageHistory:
            folder = g_outputFolder;
            break;
        case kFolderPictures:
            folder = withPart(g_programFolder, "EMF");
            break;
        case kFolderProgram:
            folder = g_programFolder;
            break;
        case kFolderAlias:
            // Alias sits beside the Ini folder: from "/d/Ini", parentOf gives "/d".
            folder = withPart(parentOf(g_iniFolder), "Alias");
            break;
        case kFolderLanguage:
            folder = withPart(g_programFolder, "Language");
            break;
        default:
            folder.clear();
            break;
    }
}

// Takes no lock itself, because the overload it calls does.
QString GetConsoleFolder(unsigned kind) {
    QString folder;
    GetConsoleFolder(folder, kind);
    return folder;
}

void ResetConsoleFolders() {
    std::lock_guard<std::mutex> lock(g_foldersLock);
    g_foldersSetUp = false;
    // The start value must be restored here, since initLocked leaves the program folder alone when
    // its read fails.
    g_programFolder = QString::fromLatin1(kProgramFolderStart);
    g_iniFolder = QString::fromLatin1(kIniFolderStart);
    g_outputFolder = QString::fromLatin1(kOutputFolderStart);
}
