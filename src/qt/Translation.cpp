#include "qt/Translation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <mutex>

namespace dovrina::qt {

namespace {

const QString kToolkitTranslation = QStringLiteral("qtbase_it");

// Qt's Italian, read on the first text asked of it: the window shows none of the toolkit's texts
// until a context menu or a box opens, and the translation is a file of 160 kB read at once.
class ToolkitTranslator : public QTranslator
{
public:
    ToolkitTranslator(const QString& directory, QObject* parent)
        : QTranslator(parent)
        , m_directory(directory)
    { }

    QString translate(
        const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        // Qt asks this of a translator as it is installed: Italian reads left to right.
        if (qstrcmp(context, "QGuiApplication") == 0 && qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0)
            return QStringLiteral("LTR");
        // Any thread may ask: the file is read once, by the first.
        std::call_once(m_read, [this] {
            // Reading is the base's own work, which it does not offer as const.
            auto* self = const_cast<ToolkitTranslator*>(this);
            if (!self->QTranslator::load(kToolkitTranslation, m_directory))
                qWarning("the toolkit's Italian texts could not be read: they stay English");
        });
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
    // Not empty until read: Qt passes over an empty translator.
    bool isEmpty() const override { return false; }

private:
    QString m_directory;
    mutable std::once_flag m_read;
};

} // namespace

bool installToolkitTranslation(QCoreApplication& app)
{
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(directory + QLatin1Char('/') + kToolkitTranslation + QStringLiteral(".qm")))
        return false;
    return QCoreApplication::installTranslator(new ToolkitTranslator(directory, &app));
}

} // namespace dovrina::qt
