#include "media/pictures/picture_store.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

// The resource lives in this static library; naming it here keeps the linker from dropping
// it, and registering it again is harmless. Q_INIT_RESOURCE must stand outside a namespace.
static void initPictureResources() {
    Q_INIT_RESOURCE(pictures);
}

namespace dublo {

namespace {

QPixmap loadPicture(const QString& name) {
    initPictureResources();
    return QPixmap(QStringLiteral(":/dublo/pictures/") + name);
}

struct BundledFont {
    const char* requestedFamily;
    const char* file;
};

constexpr BundledFont bundledFonts[] = {
    {"Memorandum", "CherryBomb-Regular.otf"},
    {"Gatineau", "ComicNeue-Bold.otf"},
    {"Times New Roman", "LiberationSerif-Bold.ttf"},
};

} // namespace

QPixmap facePicture(int k) {
    if (k < 1 || k > 32)
        return {};
    return loadPicture(QStringLiteral("face%1.gif").arg(k, 2, 10, QLatin1Char('0')));
}

QPixmap cardBackPicture() {
    return loadPicture(QStringLiteral("cardback.jpg"));
}

QPixmap mainMenuPicture() {
    return loadPicture(QStringLiteral("menu.gif"));
}

QPixmap levelMenuPicture() {
    return loadPicture(QStringLiteral("levels.gif"));
}

QPixmap authorStripPicture() {
    return loadPicture(QStringLiteral("author.gif"));
}

void registerBundledFonts() {
    initPictureResources();
    for (const BundledFont& font : bundledFonts) {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/dublo/fonts/") +
                                                         QLatin1String(font.file));
        if (id < 0)
            continue;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            continue;
        // Only the bundled family stands in, whatever the platform's defaults would offer.
        const QString requested = QLatin1String(font.requestedFamily);
        QFont::removeSubstitutions(requested);
        QFont::insertSubstitution(requested, families.first());
    }
}

} // namespace dublo
