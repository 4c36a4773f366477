/*
 * Lets the operator edit the serial line settings held in the dialog's own Device value. The
 * constructor fills the port list and connects the controls, so each edit goes straight into
 * Device, with no separate gathering step at OK. FormShow goes the other way and puts Device's
 * values into the controls, so a caller sets Device before showing the dialog. Handshaking and the
 * two flow flags depend on one another, so their handlers go through Device's setters and then
 * redraw all three with AtualizarFluxo.
 */
#include "fiscal/sat/gui/SatConFigSerial.h"

#include <QSignalBlocker>

#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/KvTema.h"
#include "platform/KvPortasSerie.h"

TformSatConFigSerial::TformSatConFigSerial(QWidget* owner) : TForm(owner, QStringLiteral("formSatConFigSerial")) {
  setupUi(this);
  SetBorderStyle(bsToolWindow);
  setMinimumSize(180, 350);
  // The theme's gradient behind the fields.
  ImKelvor->setPixmap(Tema().DegradeePadrao);
  ImKelvor->lower();
  // Filled before the handlers are connected: the first item added to an empty combo becomes
  // current, and a connected handler would write it into Device.Porta.
  for (const QString& p : PortasSeriePresentes()) cmbPortaSerial->addItem(p);
  DefineBotao(BitBtn1, mrOk, true);
  DefineBotao(BitBtn2, mrCancel, false, true);
  OnShow = [this](QObject* s) { FormShow(s); };
  connect(cmbPortaSerial, &QComboBox::currentTextChanged, this,
          kv::protegido([this](const QString& t) { Device.Porta = t; }));
  connect(cmbBaudRate, &QComboBox::currentTextChanged, this, kv::protegido([this](const QString& t) {
            // Typed the shop's way too: "115.200" is 115200 bits per second.
            const std::optional<qint64> b = InteiroDoTexto(t);
            // A refused rate throws before the assignment, so Device.Baud keeps its last valid
            // value.
            if (!b || *b <= 0 || *b > 4000000) throw EKvErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(t));
            Device.Baud = int(*b);
          }));
  connect(cmbDataBits, &QComboBox::currentTextChanged, this,
          kv::protegido([this](const QString& t) { Device.Data = t.toInt(); }));
  connect(cmbParity, &QComboBox::currentIndexChanged, this, kv::protegido([this](int i) { Device.Parity = i; }));
  connect(cmbStopBits, &QComboBox::currentIndexChanged, this, kv::protegido([this](int i) { Device.Stop = i; }));
  connect(cmbHandShaking, &QComboBox::currentIndexChanged, this, kv::protegido([this](int i) {
            Device.SetHandShake(i);
            AtualizarFluxo();
          }));
  kv::Eventos(chHardFlow)->OnClick = [this](QObject*) {
    Device.SetHardFlow(chHardFlow->isChecked());
    AtualizarFluxo();
  };
  kv::Eventos(chSoftFlow)->OnClick = [this](QObject*) {
    Device.SetSoftFlow(chSoftFlow->isChecked());
    AtualizarFluxo();
  };
  cmbPortaSerial->setFocus();
}

void TformSatConFigSerial::FormShow(QObject*) {
  // Without the blockers, showing the values would run the handlers and write half-loaded controls
  // back into Device.
  const QSignalBlocker b1(cmbBaudRate), b2(cmbDataBits), b3(cmbParity), b4(cmbStopBits);
  cmbBaudRate->setCurrentIndex(cmbBaudRate->findText(QString::number(Device.Baud)));
  if (cmbBaudRate->currentIndex() < 0) cmbBaudRate->setEditText(QString());
  cmbDataBits->setCurrentIndex(cmbDataBits->findText(QString::number(Device.Data)));
  cmbParity->setCurrentIndex(Device.Parity);
  cmbStopBits->setCurrentIndex(Device.Stop);
  AtualizarFluxo();
}

void TformSatConFigSerial::AtualizarFluxo() {
  // Stops setCurrentIndex from entering SetHandShake again while its result is being shown.
  const QSignalBlocker b1(cmbHandShaking), b2(chHardFlow), b3(chSoftFlow);
  cmbHandShaking->setCurrentIndex(Device.HandShake);
  chHardFlow->setChecked(Device.HardFlow);
  chSoftFlow->setChecked(Device.SoftFlow);
}
