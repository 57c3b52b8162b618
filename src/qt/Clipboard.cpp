#include "qt/Clipboard.h"

#include "qt/ClipboardOwner.h"

#include <QGuiApplication>
#include <QMimeData>

#include <chrono>
#include <map>
#include <optional>

namespace dovrina::qt {

namespace {

// Long enough for any owner that works, short enough to go unnoticed.
constexpr std::chrono::milliseconds kOwnerPatience { 300 };

// What each foreign owner of the clipboard offers, as far as we know: text,
// none, or no answer (nullopt). Forgotten whenever the clipboard changes.
std::map<unsigned long, std::optional<bool>>& knownOwners()
{
    static std::map<unsigned long, std::optional<bool>> known;
    static const QMetaObject::Connection forget = QObject::connect(QGuiApplication::clipboard(),
        &QClipboard::changed, QGuiApplication::clipboard(), [](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard)
                known.clear();
        });
    return known;
}

// Data in this process (our own, or the in-process clipboard without X): no owner to wait for.
bool holdsText(const QMimeData* data)
{
    return data && data->hasText() && !data->text().isEmpty();
}

} // namespace

void copyText(const QString& text)
{
    // Not QPlainTextEdit::copy(): that would put LF line breaks on the clipboard.
    QGuiApplication::clipboard()->setText(text);
}

QString clipboardText(QClipboard::Mode mode)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    ClipboardOwner* x = mode == QClipboard::Clipboard ? ClipboardOwner::instance() : nullptr;
    const unsigned long owner = x ? x->owner() : 0;
    QString text;
    const QMimeData* data = clipboard->mimeData(mode);
    if (data && !data->formats().isEmpty())
        text = clipboard->text(mode);
    if (owner != 0 && !x->isOurs(owner))
        knownOwners()[owner] = !text.isEmpty();
    return text;
}

bool clipboardOffersText()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    ClipboardOwner* x = ClipboardOwner::instance();
    if (!x)
        return holdsText(clipboard->mimeData());
    const unsigned long owner = x->owner();
    if (owner == 0)
        return false;
    if (x->isOurs(owner))
        return holdsText(clipboard->mimeData());
    auto& known = knownOwners();
    auto it = known.find(owner);
    if (it == known.end())
        it = known.emplace(owner, x->offersText(kOwnerPatience)).first;
    return it->second.value_or(false);
}

} // namespace dovrina::qt
