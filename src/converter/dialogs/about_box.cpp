/*
 * Builds a dialog of labels, an icon and a list, and fills the list with the registered user each
 * time the dialog opens. The constructor makes the controls and numbers them through WithId, and
 * OnInitDialog finds the list again by that number. Name and company are read from the system-wide
 * settings at that moment and kept in no member.
 */
#include "converter/dialogs/about_box.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QSettings>

#include "converter/dialogs/controls.h"
#include "converter/dialogs/resources.h"

namespace {

constexpr int kTitle = 1001;
constexpr int kUserList = 1003;
constexpr int kFirstNote = 1005;
constexpr int kIcon = 1008;

constexpr const char* kProductId = "KTX-2.0";
constexpr const char* kVersion = "2.0";

QFont font_of(const QString& family, QFont::Weight weight, int points, const QScreen& screen) {
    constexpr int kPointsPerInch = 72;
    QFont font(family);
    font.setWeight(weight);
    // Multiplies before the whole-number division, which drops the fraction: 10 points at 96 dots
    // per inch give 960 / 72 = 13 pixels.
    font.setPixelSize(points * qRound(screen.logicalDotsPerInchY()) / kPointsPerInch);
    return font;
}

/// The name and the company.
QStringList registered_user() {
    for (const char* product : {"KTX", "Tamsk"}) {
        QSettings settings(QSettings::SystemScope, "QTRN", product);
        // The first product that has the group wins, even if a text is missing there; that text is
        // then empty.
        if (!settings.childGroups().contains(kVersion)) continue;
        settings.beginGroup(kVersion);
        // An unquoted text with commas is read as a list.
        const auto text = [&](const char* key) { return settings.value(key).toStringList().join(", "); };
        return {text("Name"), text("Company")};
    }
    // Two empty entries keep the product ID in the third row.
    return {"", ""};
}

}  // namespace

CBigIcon::CBigIcon(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(2 * ApplicationIcon().size());
}

void CBigIcon::paintEvent(QPaintEvent* /*event*/) {
    QPainter(this).drawPixmap(rect(), ApplicationIcon());
}

CAboutBox::CAboutBox(QWidget* parent) : CExchangeDialog("About KTX", parent) {
    auto* title = WithId(kTitle, new QLabel(QString("KTX data transfer, version %1").arg(kVersion)));
    title->setFont(font_of("MS Sans Serif", QFont::Bold, 10, *screen()));

    auto* user = WithId(kUserList, new QListWidget);
    user->setSelectionMode(QAbstractItemView::NoSelection);
    user->setFocusPolicy(Qt::NoFocus);
    user->setFixedHeight(4 * user->fontMetrics().lineSpacing());

    auto* column = new QVBoxLayout;
    column->addWidget(title);
    column->addWidget(new QLabel("Registered to:"));
    column->addWidget(user);
    // The notes take 1005, 1006 and 1007. A fourth would get 1008, the number of the icon.
    int id = kFirstNote;
    for (const char* text : {"Converts the raw files of Varnel receivers.", "Reads the formats VBIN and VVAR.",
                             "Writes observation files and RINEX 2 navigation files."}) {
        auto* note = WithId(id++, new QLabel(text));
        note->setFont(font_of("Small Fonts", QFont::Normal, 7, *screen()));
        column->addWidget(note);
    }
    column->addWidget(MakeButtons(QDialogButtonBox::Ok));

    auto* row = new QHBoxLayout(this);
    row->addWidget(WithId(kIcon, new CBigIcon), 0, Qt::AlignTop);
    row->addLayout(column);
}

void CAboutBox::OnInitDialog() {
    CExchangeDialog::OnInitDialog();
    auto* user = GetDlgItem<QListWidget>(*this, kUserList);
    // The list outlives a closing of the dialog, so without this the entries would pile up with
    // each opening.
    user->clear();
    user->addItems(registered_user() << QString("Product ID: ") + kProductId);
}
