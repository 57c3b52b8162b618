#include "qt/PrintModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <dlfcn.h>

#include <string>

namespace dovrina::qt {

namespace {

struct Loaded {
    PrintEntry entry = nullptr;
    std::string error; // why there is none
};

PrintEntry entryOf(void* symbol)
{
    return reinterpret_cast<PrintEntry>(symbol);
}

Loaded load()
{
    // Linked in already (the tests link it): nothing to load.
    if (void* symbol = dlsym(RTLD_DEFAULT, kPrintEntryName))
        return { entryOf(symbol), {} };
    const QString dir = QCoreApplication::applicationDirPath();
    const QString file = QStringLiteral(DOVRINA_PRINT_MODULE_FILE);
    // Beside the program in the build tree; under the library directory once installed.
    const QStringList places
        = { dir + QLatin1Char('/') + file, dir + QStringLiteral("/" DOVRINA_PRINT_MODULE_DIR "/") + file };
    Loaded loaded { nullptr, "no " + file.toStdString() };
    for (const QString& path : places) {
        if (!QFile::exists(path))
            continue;
        void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            loaded.error = dlerror();
            continue;
        }
        if (void* symbol = dlsym(module, kPrintEntryName))
            return { entryOf(symbol), {} };
        loaded.error = dlerror();
        dlclose(module);
    }
    return loaded;
}

} // namespace

form::PrintOutcome printThroughModule(
    QWidget* owner, const QString& documentName, const form::PageSource& source)
{
    // Loaded once and kept for the life of the program; a module that failed is tried again.
    static Loaded loaded;
    if (!loaded.entry)
        loaded = load();
    if (!loaded.entry)
        return { form::PrintOutcome::Kind::Failed, loaded.error };
    form::PrintOutcome outcome;
    loaded.entry(owner, documentName, source, outcome);
    return outcome;
}

} // namespace dovrina::qt
