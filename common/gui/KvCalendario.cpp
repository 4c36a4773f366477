/*
 * Lets the user pick a date in a modal calendar and writes it into an edit or a database field.
 * MostraCalendario stores the targets in file-level variables, creates the form, blocks in
 * ShowModal and then clears the targets. Within the form the month labels and the year box both
 * move the selected date through DataDoMes, and BtOkClick writes that date to the target before
 * closing. As the targets are shared, they serve one open calendar at a time.
 */
#include "common/gui/KvCalendario.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include "app/core/FrmVariaveis.h"
#include "common/KvCalendarioRegras.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCorGui.h"

TCalendario* Calendario = nullptr;

namespace {
// The targets of the pick, set by MostraCalendario.
QPointer<QLineEdit> edicaoAlvo;
// A plain pointer, unlike the guarded edit above: the field must stay alive until the calendar
// closes.
TField* campoAlvo = nullptr;
bool mantemHoraAlvo = false;
}  // namespace

TCalendario::TCalendario(QWidget* owner) : TForm(owner, QStringLiteral("Calendario")) {
  setupUi(this);
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  KeyPreview = true;
  EscFechaModal = false;
  const QList<QLabel*> meses = Meses();
  for (int i = 0; i < meses.size(); ++i) {
    QLabel* mes = meses.at(i);
    // The tag is the month number, from 1 for Janeiro to 12 for Dezembro, and MudaMes reads it
    // back from the label.
    kv::DefineTag(mes, i + 1);
    kv::Eventos(mes)->OnClick = [this, mes](QObject*) { MudaMes(mes); };
    kv::Eventos(mes)->OnDblClick = [this](QObject* s) { BtOkClick(s); };
  }
  connect(CalendarioData, &QCalendarWidget::activated, this,
          kv::protegido([this](QDate) { BtOkClick(CalendarioData); }));
  connect(AnoCalendario, qOverload<int>(&QSpinBox::valueChanged), this,
          kv::protegido([this](int) { AnoCalendarioChange(AnoCalendario); }));
  BtOk->OnClick = [this](QObject* s) { BtOkClick(s); };
  BtEsc->OnClick = [this](QObject* s) { BtEscClick(s); };
  OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  FormCreate(this);
}

TCalendario::~TCalendario() {
  if (Calendario == this) Calendario = nullptr;
}

// The order of this list defines the month numbers, both for the tags and for the lookup in
// FormCreate, so it must follow the calendar.
QList<QLabel*> TCalendario::Meses() const {
  return {Janeiro, Fevereiro, Marco, abril, maio, Junho, julho, Agosto, Setembro, Outubro, Novembro, Dezembro};
}

void TCalendario::FormCreate(QObject*) {
  FormatSettings().ThousandSeparator = u'.';
  FormatSettings().DecimalSeparator = u',';
  FormatSettings().DateSeparator = u'/';
  AjustaResolucao(this);
  BtOk->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\siga.bmp"))));
  BtEsc->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\saida.bmp"))));
  adjustSize();
  // Taken from AgoraServidor once and kept, so that each later DataDoMes call works with the same
  // current day.
  hoje_ = AgoraServidor().Data;
  CalendarioData->setSelectedDate(DateToQDate(hoje_));
  // The year box is already connected at this point; without the blocker, setting its value would
  // run AnoCalendarioChange during the set-up.
  const QSignalBlocker bloqueio(AnoCalendario);
  AnoCalendario->setValue(DateToQDate(hoje_).year());
  // The list counts from 0, so March, month 3, is found at index 2. This comes last because
  // MudaMes reads the selected date and the year set above.
  MudaMes(Meses().value(DateToQDate(hoje_).month() - 1));
}

void TCalendario::FormClose(QObject*, TCloseAction& Action) {
  // Focus goes back to the edit if it still exists; the guarded pointer is null once the edit is
  // destroyed.
  if (edicaoAlvo) FocaCampo(edicaoAlvo, QStringLiteral("N"));
  Action = caFree;
}

void TCalendario::MudaMes(QLabel* Mes) {
  // Every label is reset first, so that one month at most appears sunk; a null Mes leaves none
  // marked.
  for (QLabel* m : Meses()) {
    m->setFrameShadow(QFrame::Raised);
    m->setStyleSheet(QString());
  }
  if (!Mes) return;
  // The month chosen: light-yellow text on navy, sunk.
  Mes->setFrameShadow(QFrame::Sunken);
  Mes->setStyleSheet(QStringLiteral("background-color: navy; color: #ffff80;"));
  const TDateTime atual = QDateToDate(CalendarioData->selectedDate());
  CalendarioData->setSelectedDate(DateToQDate(DataDoMes(atual, kv::Tag(Mes), AnoCalendario->value(), hoje_)));
  // The page follows the date DataDoMes returned, not the month and year asked for.
  CalendarioData->setCurrentPage(CalendarioData->selectedDate().year(), CalendarioData->selectedDate().month());
}

// Keeps the month and changes the year: with 15/03/2024 selected and 2025 in the box, DataDoMes is
// asked for month 3 of 2025.
void TCalendario::AnoCalendarioChange(QObject*) {
  const QDate atual = CalendarioData->selectedDate();
  CalendarioData->setSelectedDate(
      DateToQDate(DataDoMes(QDateToDate(atual), atual.month(), AnoCalendario->value(), hoje_)));
  CalendarioData->setCurrentPage(CalendarioData->selectedDate().year(), CalendarioData->selectedDate().month());
}

void TCalendario::BtOkClick(QObject*) {
  const TDateTime data = QDateToDate(CalendarioData->selectedDate());
  // The edit takes precedence; the field is written only when there is no edit.
  if (edicaoAlvo) {
    edicaoAlvo->setText(mantemHoraAlvo ? TextoDataMantendoHora(data, edicaoAlvo->text(), AgoraServidor().HoraTexto)
                                       : TextoDataEscolhida(data, edicaoAlvo->text(), AgoraServidor().HoraTexto));
  } else if (campoAlvo) {
    // A field that refuses the date with its time takes the date alone.
    try {
      campoAlvo->SetText(TextoDataEscolhida(data, QStringLiteral(":"), AgoraServidor().HoraTexto));
    } catch (const EAbort&) {
      throw;
    } catch (...) {
      campoAlvo->SetText(DataParaTexto(data));
    }
  }
  Close();
}

void TCalendario::BtEscClick(QObject*) { Close(); }

void TCalendario::KeyPress(QObject*, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key == QChar(27)) {
    Key = QChar();
    Close();
  }
}

void MostraCalendario(QLineEdit* Edicao, TField* CampoData, int Topo, int Esquerda) {
  // Set before the form exists, because its click and close handlers read the targets from here.
  edicaoAlvo = Edicao;
  campoAlvo = CampoData;
  // What goes wrong in placing and showing the calendar is left unsaid.
  try {
    if (Edicao) Edicao->setFocus();
    Calendario = new TCalendario(nullptr);
    // Used when the system reports no primary screen.
    QSize tela(1024, 768);
    if (QScreen* s = QGuiApplication::primaryScreen()) tela = s->geometry().size();
    const QPoint p = PosicaoCalendario(Topo, Esquerda, tela.width(), tela.height(), Calendario->PnCalendario->width(),
                                       Calendario->PnCalendario->height());
    Calendario->move(p);
    Calendario->ShowModal();
  } catch (...) {
  }
  // Reached after a normal close and after a caught failure alike. Resetting the flag keeps a
  // later plain call from preserving the old time.
  edicaoAlvo = nullptr;
  campoAlvo = nullptr;
  mantemHoraAlvo = false;
}

void MostraCalendarioMantendoHora(QLineEdit* Edicao, int Topo, int Esquerda) {
  // Must be set before the call, which blocks until the calendar closes and clears the flag on its
  // way out.
  mantemHoraAlvo = true;
  MostraCalendario(Edicao, nullptr, Topo, Esquerda);
}

void CalendarioNaLegenda(QWidget* Legenda, QLineEdit* Edicao, bool Abaixo) {
  // The position is worked out at each click, so it follows a moved window. For a label 80 by 20
  // at screen point (300, 200), Abaixo gives (300, 220), otherwise (380, 200). Both widgets are
  // captured as plain pointers, so Edicao must live as long as the label can be clicked.
  kv::Eventos(Legenda)->OnClick = [Legenda, Edicao, Abaixo](QObject*) {
    const QPoint p = Legenda->mapToGlobal(Abaixo ? QPoint(0, Legenda->height()) : QPoint(Legenda->width(), 0));
    MostraCalendario(Edicao, nullptr, p.y(), p.x());
  };
}
