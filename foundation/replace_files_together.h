#pragma once
// Replacing files that belong together (a configuration and its docking layout)
// so that they stay a pair: every file's new bytes go to a temporary beside it
// ("<name>.XXXXXX") and are flushed to disk before any file is replaced; only
// then are the temporaries renamed over their files, in order. A failure before
// the renames leaves every file as it was. A failed rename puts back the files
// already replaced (their old bytes stay reachable under a second name, a hard
// link "<name>.XXXXXX", until the last rename), so the files are again the old
// set. Only a crash between two renames leaves the earlier files new and the
// later ones old; what it leaves beside the files is removed by the next
// replacement (RemoveStaleSaveTemporaries).

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <vector>

struct FileReplacement {
    QString path;
    QByteArray bytes;
};

struct FilesReplaced {
    enum class Step {
        Done,       // every file replaced
        Refused,    // a file may not be written (read-only); nothing was written
        Temporary,  // a temporary could not be written whole; nothing was replaced
        Rename,     // a temporary could not take its file's place; every file is as it was
    };
    Step step = Step::Done;
    int failed = -1;  // the index of the file that failed
    QString reason;   // the system's words for it
    bool Replaced() const { return step == Step::Done; }
};

// The files in the order they are renamed. An existing file keeps its
// permissions and a new one is readable and writable by its owner only; a
// symbolic link's target is replaced and the link kept. A file without its
// owner's write permission, or one its writer may not write, is refused, also
// for a user (root) whom the system would let write it.
FilesReplaced ReplaceFilesTogether(const std::vector<FileReplacement>& files);

// Removes what a replacement of path left when the program was killed during
// it: files "<name>.XXXXXX" (six letters or digits) beside it.
void RemoveStaleSaveTemporaries(const QString& path);
