/*
 * Lays out the controls for a conversion and exchanges them with members, some declared in CKTXDlg
 * and the others inherited from Conversion. Showing the dialog fills nothing, because OnInitDialog
 * is empty; values move when UpdateData is called. The browse, details and options buttons get
 * numbers here but no connections.
 */
#include "converter/dialogs/main_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "converter/dialogs/field_control.h"
#include "converter/dialogs/form_rows.h"
#include "converter/dialogs/resources.h"
#include "converter/fields/number_fields.h"

namespace {

constexpr int kRawPath = 1001;
constexpr int kFormat = 1002;
constexpr int kBrowseRaw = 1003;
constexpr int kBrowseObs = 1004;
constexpr int kObsPath = 1005;
constexpr int kAutomaticNames = 1006;
constexpr int kNavPath = 1007;
constexpr int kOutputName = 1009;
constexpr int kBrowseNav = 1010;
constexpr int kMarkerName = 1011;
constexpr int kHeight = 1012;
constexpr int kHeightKind = 1013;
constexpr int kDetails = 1015;
constexpr int kOptions = 1021;

// Equal to the limit for the marker name in CDetailsDlg; change both together.
constexpr int kMarkerNameLength = 60;

QComboBox* make_list(int id, const QStringList& entries) {
    auto* list = WithId(id, new QComboBox);
    list->addItems(entries);
    // Adding entries to an empty combo box selects the first one. This undoes it, so the list
    // shows no choice until one is made or exchanged.
    list->setCurrentIndex(-1);
    return list;
}

}  // namespace

CKTXDlg::CKTXDlg(QWidget* parent) : CExchangeDialog("KTX", parent) {
    using converter::add_row;
    using converter::make_button;
    setWindowIcon(ApplicationIcon());

    auto* height_control = WithId(kHeight, new CFieldCtrl);
    // Without a field the control would have no cells, and DDX_FieldValue would neither show nor
    // read the height.
    height_control->SetField(std::make_unique<CFieldAlt>());

    auto* form = new QFormLayout(this);
    add_row(*form, "&Raw file:", WithId(kRawPath, new QLineEdit), make_button(kBrowseRaw, "Browse..."));
    // The position is the value that is exchanged: format_index is 0 for VVAR and 1 for VBIN, so
    // the order of the entries must stay.
    form->addRow("&Format:", make_list(kFormat, {"VVAR (text)", "VBIN (binary)"}));
    form->addRow("Output na&me:", WithId(kOutputName, new QLineEdit));
    form->addRow("", WithId(kAutomaticNames, new QCheckBox("Name the files a&utomatically")));
    add_row(*form, "O&bservation file:", WithId(kObsPath, new QLineEdit), make_button(kBrowseObs, "Browse..."));
    add_row(*form, "&Navigation file:", WithId(kNavPath, new QLineEdit), make_button(kBrowseNav, "Browse..."));
    add_row(*form, "Mar&ker name:", WithId(kMarkerName, new QLineEdit), make_button(kDetails, "&Details..."));
    form->addRow("&Antenna height:", height_control);
    form->addRow("&Height measured:", make_list(kHeightKind, {"Slant", "Vertical"}));
    QDialogButtonBox* buttons = MakeButtons();
    // A button with the action role emits neither accepted nor rejected from the box.
    buttons->addButton(make_button(kOptions, "O&ptions..."), QDialogButtonBox::ActionRole);
    form->addRow(buttons);
    setMinimumWidth(80 * fontMetrics().averageCharWidth());
}

void CKTXDlg::DoDataExchange(CDataExchange& exchange) {
    DDX_FieldValue(exchange, kHeight, entered_height);
    exchange.Text(kOutputName, output_name);
    exchange.Path(kRawPath, raw_path);
    exchange.Index(kFormat, format_index);
    exchange.Path(kObsPath, obs_path);
    exchange.Path(kNavPath, nav_path);
    exchange.Check(kAutomaticNames, check_option);
    exchange.Index(kHeightKind, list_option);
    // The one exchange here that can fail. The values above are stored by then, even if UpdateData
    // returns false.
    exchange.Latin1Text(kMarkerName, conversion.settings.marker_name, kMarkerNameLength);
}
