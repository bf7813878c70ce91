#pragma once

// A folder for one test's files, removed with everything in it when the test ends: also the
// files whose names are not UTF-8, which QTemporaryDir would leave behind, since it reaches
// the files it removes by their names in Qt's spelling.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

class TScratchFolder {
public:
    TScratchFolder() { FFolder.setAutoRemove(false); }
    ~TScratchFolder()
    {
        std::error_code Ignored;
        std::filesystem::remove_all(QFile::encodeName(FFolder.path()).toStdString(), Ignored);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    QString path() const { return FFolder.path(); }
    QString filePath(const QString& Name) const { return FFolder.filePath(Name); }

private:
    QTemporaryDir FFolder;
};
