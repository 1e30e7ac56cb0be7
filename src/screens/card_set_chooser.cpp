// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Dublo team
#include "screens/card_set_chooser.h"

#include "media/pictures/picture_folder_reading.h"

#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace dublo {

namespace {

QString boardText(BoardSize board) {
    return QStringLiteral("%1 × %2").arg(board.columns).arg(board.rows);
}

bool isFolderChoice(const QString& choice) {
    // A choice is one string with two meanings: an absolute path is a folder of the player's own,
    // anything else is looked up as the id of an installed set.
    return QDir::isAbsolutePath(choice);
}

QString facesText(int faces) {
    return QCoreApplication::translate("dublo::CardSetChooser", "%1 obrázků").arg(faces);
}

// The line under the list asks for the room of all its lines at the width it has, so that a
// page of fixed height gives it that room from its free room rather than squeezing it.
class WrappedLine final : public QLabel {
public:
    explicit WrappedLine(QWidget* parent) : QLabel(parent) {
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    QSize minimumSizeHint() const override {
        QSize size = QLabel::minimumSizeHint();
        // Before the first layout the width may be 0, and there is nothing to measure the wrapping
        // by; QLabel's own hint stands until then.
        if (width() > 0) {
            // and half a line more, so that the last line stands clear of the edge
            size.setHeight(
                std::max(size.height(), heightForWidth(width()) + fontMetrics().lineSpacing() / 2));
        }
        return size;
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // Only a new width changes where the text wraps. The height changes in answer to this very
        // hint, so reporting those too would ask for the layout again without need.
        if (event->oldSize().width() != width()) {
            updateGeometry();
        }
    }
};

} // namespace

std::vector<BoardSize> boardsFilled(int faces) {
    std::vector<BoardSize> boards;
    for (const BoardSize board : boardSizes) {
        // A board needs one face for each of its pairs: where a board has 8 pairs, 8 faces fill it
        // and 7 do not.
        if (faces >= board.pairs()) {
            boards.push_back(board);
        }
    }
    return boards;
}

QString tooFewText(int faces, BoardSize wanted) {
    // Empty means that the faces suffice; callers use that as the test and not just as text.
    if (faces >= wanted.pairs()) {
        return {};
    }
    const std::vector<BoardSize> boards = boardsFilled(faces);
    // The first entry of boardSizes serves as the least a game needs, so the smallest board has to
    // stay in front.
    if (boards.empty()) {
        return QCoreApplication::translate("dublo::CardSetChooser",
                                           "Obrázků je jen %1: na hru je potřeba nejméně %2.")
            .arg(faces)
            .arg(boardSizes.front().pairs());
    }
    QStringList names;
    for (const BoardSize board : boards) {
        names << boardText(board);
    }
    return QCoreApplication::translate("dublo::CardSetChooser",
                                       "Obrázků je jen %1: stačí na plochu %2.")
        .arg(QString::number(faces),
             names.join(QCoreApplication::translate("dublo::CardSetChooser", " a ")));
}

// Starts from the built-in set with an empty choice, so every early return is already playable;
// result.lines then tells why the wish was not met. result.choice is filled only when the wished
// set is really the one used.
CardChoice cardChoiceFor(const QString& choice, const QString& cardsFolder) {
    CardChoice result;
    result.cards = CardSet::builtIn();
    // The built-in set asked for by its id also comes back with an empty choice, so the default is
    // written in one way only.
    if (choice.isEmpty() || choice == result.cards->id()) {
        return result;
    }
    if (!isFolderChoice(choice)) {
        for (const auto& set : installedCardSets(cardsFolder)) {
            if (set->id() == choice) {
                result.cards = set;
                result.choice = choice;
                return result;
            }
        }
        result.lines << QCoreApplication::translate(
                            "dublo::CardSetChooser",
                            "Sada karet %1 tu není: hraje se s výchozími obrázky.")
                            .arg(choice);
        return result;
    }
    // result() blocks the calling thread until the folder has been read, unlike the chooser below,
    // which waits through a watcher.
    const FolderPictures pictures = readPictureFolderAsync(choice).result();
    if (!pictures.found) {
        result.lines << QCoreApplication::translate(
                            "dublo::CardSetChooser",
                            "Složka s obrázky %1 tu není: hraje se s výchozími obrázky.")
                            .arg(QDir::toNativeSeparators(choice));
        return result;
    }
    // Filled before the count is checked, so the caller gets the pictures left out even when the
    // default set is played.
    result.leftOut = pictures.leftOut;
    if (const QString left = leftOutSummary(pictures.leftOut); !left.isEmpty()) {
        result.lines << left;
    }
    if (boardsFilled(static_cast<int>(pictures.files.size())).empty()) {
        result.lines << tooFewText(static_cast<int>(pictures.files.size()), board4x4) + u' ' +
                            QCoreApplication::translate("dublo::CardSetChooser",
                                                        "Hraje se s výchozími obrázky.");
        return result;
    }
    result.cards = CardSet::fromPictures(pictures);
    result.choice = choice;
    return result;
}

CardSetChooser::CardSetChooser(const QString& cardsFolder, QWidget* parent)
    : QWidget(parent), sets_(installedCardSets(cardsFolder)), cards_(CardSet::builtIn()) {
    setObjectName(QStringLiteral("CardSetChooser"));
    auto* caption = new QLabel(tr("&Karty:"), this);
    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("cardSets"));
    caption->setBuddy(list_);
    // Entry i of the list is sets_[i], and the folder entry added after the loop is the last.
    // listChanged() and selectEntry() both rely on this order.
    for (const auto& set : sets_) {
        list_->addItem(QStringLiteral("%1 (%2)").arg(set->title(), facesText(set->faces())));
    }
    list_->addItem(tr("Vlastní složka…"));
    folderButton_ = new QPushButton(tr("Vybrat &složku…"), this);
    folderButton_->setObjectName(QStringLiteral("pictureFolder"));
    line_ = new WrappedLine(this);
    line_->setObjectName(QStringLiteral("cardSetLine"));

    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(list_, 1);
    row->addWidget(folderButton_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(line_);

    // activated comes only from the user's own pick, not from setCurrentIndex(), so selectEntry()
    // can move the list without calling listChanged() again. It also comes when the current entry
    // is picked anew, which lets the folder entry open the dialog once more.
    connect(list_, &QComboBox::activated, this, &CardSetChooser::listChanged);
    connect(folderButton_, &QPushButton::clicked, this, &CardSetChooser::askForFolder);
    connect(&watcher_, &QFutureWatcher<FolderPictures>::finished, this,
            &CardSetChooser::folderRead);
    selectEntry();
    tell(facesText(cards_->faces()) + u'.');
}

CardSetChooser::~CardSetChooser() {
    // The reading ends within its deadline; its result is no longer wanted.
    watcher_.disconnect(this);
    // Waited for only after disconnecting, so that no finish can reach folderRead() while the
    // chooser is being destroyed.
    watcher_.waitForFinished();
}

// An installed set takes effect at once, and chosen() is emitted before this returns. A folder is
// only requested here: cards_ and choice_ stay as they are until folderRead() accepts it, and a
// refused folder emits nothing.
void CardSetChooser::setChoice(const QString& choice) {
    if (isFolderChoice(choice)) {
        readFolder(choice);
        return;
    }
    for (const auto& set : sets_) {
        if (set->id() == choice || (choice.isEmpty() && set == sets_.front())) {
            cards_ = set;
            // The first set is stored as an empty choice even when it was asked for by its id.
            choice_ = set == sets_.front() ? QString() : choice;
            selectEntry();
            tell(facesText(cards_->faces()) + u'.');
            emit chosen();
            return;
        }
    }
    cards_ = sets_.front();
    choice_.clear();
    selectEntry();
    tell(tr("Sada karet %1 tu není: hraje se s výchozími obrázky.").arg(choice));
    emit chosen();
}

// Shows a choice that was settled elsewhere: it reads no folder and does not emit chosen().
void CardSetChooser::showChosen(const QString& choice, std::shared_ptr<const CardSet> cards) {
    // A set of the program's is shown as its entry in the list.
    for (const auto& set : sets_) {
        if (!isFolderChoice(choice) &&
            (set->id() == choice || (choice.isEmpty() && set == sets_.front()))) {
            // The list's own object replaces the one passed in, because selectEntry() compares
            // pointers and would take another object with the same id for a folder.
            cards = set;
        }
    }
    cards_ = cards ? std::move(cards) : sets_.front();
    choice_ = choice;
    selectEntry();
    const QString few = tooFewText(cards_->faces(), board8x8);
    tell(few.isEmpty() ? facesText(cards_->faces()) + u'.' : few);
}

QString CardSetChooser::summary() const {
    return line_->text();
}

void CardSetChooser::listChanged(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < sets_.size()) {
        // Entry 0 is passed on as the empty choice, which setChoice() resolves to the first set.
        setChoice(index == 0 ? QString() : sets_[static_cast<std::size_t>(index)]->id());
        return;
    }
    askForFolder();
}

// The dialog is window-modal and answers through its signals: no event loop of its own runs
// inside the page's handlers.
void CardSetChooser::askForFolder() {
    const QString start = isFolderChoice(choice_) ? choice_ : QDir::homePath();
    auto* dialog = new QFileDialog(this, tr("Složka s obrázky"), start);
    // open() returns at once, so the dialog has to outlive this method and delete itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly |
                       // The same dialog on every desktop, which keys and a screen reader reach
                       // as the rest of the page.
                       QFileDialog::DontUseNativeDialog);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& folder) {
        if (folder.isEmpty()) {
            // Picking the folder entry has already moved the list, so it is put back to the set
            // still in use.
            selectEntry();
        } else {
            readFolder(folder);
        }
    });
    connect(dialog, &QDialog::rejected, this, [this] { selectEntry(); }); // the choice stands
    dialog->open();
}

void CardSetChooser::readFolder(const QString& folder) {
    // One reading runs at a time. Only the latest wish is kept: with A being read, asking for B
    // and then C leaves C, and B is never read.
    if (watcher_.isRunning()) {
        pendingFolder_ = folder; // read as soon as the one before ends
        return;
    }
    tell(tr("Čtou se obrázky ze složky %1…").arg(QDir::toNativeSeparators(folder)));
    watcher_.setFuture(readPictureFolderAsync(folder));
}

void CardSetChooser::folderRead() {
    const FolderPictures pictures = watcher_.result();
    // A newer wish makes this result worthless, so it is dropped without a word and without
    // touching the set in use.
    if (!pendingFolder_.isEmpty()) {
        // Emptied before the next reading starts; otherwise each finish would find the same folder
        // waiting and read it again.
        const QString next = std::exchange(pendingFolder_, QString());
        readFolder(next);
        return;
    }
    const QString folder = QDir::toNativeSeparators(pictures.folder);
    if (!pictures.found) {
        // The set and the choice from before stay in force. Only the list goes back to them, and
        // the line says what went wrong.
        selectEntry();
        tell(tr("Složka %1 tu není.").arg(folder));
        return;
    }
    const int faces = static_cast<int>(pictures.files.size());
    // The folder by its name, as the list shows it: the line stays short enough for the page.
    QStringList said{
        tr("Složka %1: %2.").arg(QFileInfo(pictures.folder).fileName(), facesText(faces))};
    if (const QString left = leftOutSummary(pictures.leftOut); !left.isEmpty()) {
        said << left;
    }
    if (boardsFilled(faces).empty()) {
        said << tooFewText(faces, board4x4);
        selectEntry();
        tell(said.join(u' '));
        return;
    }
    // Enough for some board but not for the 8 × 8 one: the set is accepted, and the line names the
    // boards it fills.
    if (const QString few = tooFewText(faces, board8x8); !few.isEmpty()) {
        said << few;
    }
    if (faces > CardSet::mostFaces) {
        said << tr("Hraje se s prvními %1.").arg(CardSet::mostFaces);
    }
    cards_ = CardSet::fromPictures(pictures);
    // Both fields are set before selectEntry(), which builds the folder entry's text from them,
    // and chosen() comes last, so that its receivers find the chooser already up to date.
    choice_ = pictures.folder;
    selectEntry();
    tell(said.join(u' '));
    emit chosen();
}

void CardSetChooser::tell(const QString& line) {
    line_->setText(line);

    // The line is a label and takes no focus, so its text is also given to the list as a
    // description, and a screen reader is notified that it changed.
    list_->setAccessibleDescription(line);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(list_, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void CardSetChooser::selectEntry() {
    for (std::size_t i = 0; i < sets_.size(); ++i) {
        // Compared by pointer: a set made from a folder is never one of sets_, so it falls through
        // to the last entry.
        if (sets_[i] == cards_) {
            list_->setCurrentIndex(static_cast<int>(i));
            // Takes the name of an earlier folder off the last entry once an installed set is in
            // use.
            list_->setItemText(list_->count() - 1, tr("Vlastní složka…"));
            return;
        }
    }
    list_->setCurrentIndex(list_->count() - 1);
    list_->setItemText(list_->count() - 1,
                       tr("Vlastní složka: %1 (%2)")
                           .arg(QFileInfo(choice_).fileName(), facesText(cards_->faces())));
}

} // namespace dublo
