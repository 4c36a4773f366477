/*
 * Edits the workstation's label settings, driven by a table that pairs each database column with a
 * control name. The constructor loads the stored values into the controls by that table, and grava
 * walks the same table to read them back, check the numbers and save. The label type decides which
 * settings are visible. The test button saves first and then opens the label generator in test
 * mode, so the test uses what is on the screen.
 */
#include "reports/gui/EtqConfig.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "reports/EtiquetaRegras.h"
#include "reports/gui/CodBarra.h"

TEstoqueConfigEtiqueta::TEstoqueConfigEtiqueta(QWidget* owner) : TForm(owner, QStringLiteral("EstoqueConfigEtiqueta")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  EscFechaModal = true;
  tabela_ = NomeTabelaMaquina(QStringLiteral("configgrl"));
  // The types must be in the list before the values are loaded, because the stored type is
  // selected by searching for its text.
  CbTermica->addItems(etiqueta::ListaDeTipos(&KvDb->Rede));
  const auto valores = etiqueta::LeTelaConfig(EscolheConexao(&KvDb->Local, &KvDb->Rede), tabela_);
  // Each table row is matched to a control by object name and handled by its kind. A new setting
  // therefore needs a row in CamposTelaConfig and a control with exactly that name.
  for (const auto& c : etiqueta::CamposTelaConfig()) {
    const QString v = valores.at(QString::fromLatin1(c.coluna));
    QWidget* w = findChild<QWidget*>(QString::fromLatin1(c.controle));
    if (auto* k = qobject_cast<QCheckBox*>(w)) k->setChecked(etiqueta::MarcadaNaTelaConfig(c, v));
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(v);
    if (auto* b = qobject_cast<QComboBox*>(w)) {
      QSignalBlocker bloqueio(b);
      // A stored text missing from the list gives index -1, which selects nothing; an editable box
      // still shows that text through the next line.
      b->setCurrentIndex(b->findText(v));
      if (b->isEditable()) b->setEditText(v);
    }
  }
  // Called by hand because the type's change signal is connected only further down.
  AplicaVisibilidade();
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    kv::Eventos(e)->OnEnter = [e](QObject*) { kv::DefineCorControle(e, CorCampoFocado); };
    kv::Eventos(e)->OnExit = [e](QObject*) { kv::DefineCorControle(e, clWhite); };
  }
  // Connected after loading, so filling the controls does not bring up the symbology warning; it
  // answers later changes only.
  connect(CbTermica, &QComboBox::currentTextChanged, this, kv::protegido([this](const QString&) { AplicaVisibilidade(); }));
  connect(CbTipoEANcodbarra, &QComboBox::currentTextChanged, this, kv::protegido([](const QString& t) {
            const QString aviso = etiqueta::AvisoSimbologia(ApelidoLogado, t);
            if (!aviso.isEmpty()) MostraMensagem(aviso, QStringLiteral("Atenção  !!!"), QStringLiteral("OK"), 0, clYellow, 0, 0);
          }));
  BtGravar->OnClick = [this](QObject* s) { BtGravarClick(s); };
  GeraCodigoTeste->OnClick = [this](QObject* s) { GeraCodigoTesteClick(s); };
  BtSair->OnClick = [this](QObject*) { Close(); };
  // A right click on the panel, a setting or a button opens its help topic.
  QList<QWidget*> comAjuda{PnConfig};
  // Names beginning with qt_ belong to the inner parts Qt creates for its own widgets, so they and
  // unnamed controls get no help topic.
  for (QWidget* w : PnConfig->findChildren<QWidget*>())
    if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w)) &&
        !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
      comAjuda << w;
  AjudaNoCliqueDireito(comAjuda);
  FormCreate(this);
}

void TEstoqueConfigEtiqueta::FormCreate(QObject*) { AjustaResolucao(this); }

// Only visibility changes here. Hidden controls keep their values, and grava still reads and saves
// them, so switching type and back loses nothing.
void TEstoqueConfigEtiqueta::AplicaVisibilidade() {
  const etiqueta::VisibilidadeConfig v = etiqueta::VisibilidadeDoTipo(CbTermica->currentText());
  for (QWidget* w : {static_cast<QWidget*>(DbAlturaBarra), static_cast<QWidget*>(LbDbAlturaBarra),
                     static_cast<QWidget*>(DbComprimentoBarra), static_cast<QWidget*>(LbDbComprimentoBarra),
                     static_cast<QWidget*>(DbDistanciaBarra), static_cast<QWidget*>(LbDbDistanciaBarra),
                     static_cast<QWidget*>(DbAlturaPagina), static_cast<QWidget*>(LbDbAlturaPagina),
                     static_cast<QWidget*>(DbDistancia), static_cast<QWidget*>(LbDbDistancia),
                     static_cast<QWidget*>(DbAlturaEtiqueta), static_cast<QWidget*>(LbDbAlturaEtiqueta)})
    w->setVisible(v.Geometria);
  for (QWidget* w : {CkPreco, CkNomeBarra, CkPrecoLado}) w->setVisible(v.Marcas);
  CbTipoEANcodbarra->setVisible(v.Simbologia);
  LbCbTipoEANcodbarra->setVisible(v.Simbologia);
  LbDbQtde->setText(QStringLiteral(" Qtde de Colunas por Linha:"));
}

// Returns true only once the settings are written, so callers can stop on false. A table row whose
// control is absent or of another kind would be collected as empty text.
bool TEstoqueConfigEtiqueta::grava() {
  std::map<QString, QString> v;
  for (const auto& c : etiqueta::CamposTelaConfig()) {
    QWidget* w = findChild<QWidget*>(QString::fromLatin1(c.controle));
    QString t;
    if (auto* k = qobject_cast<QCheckBox*>(w)) t = k->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
    if (auto* e = qobject_cast<QLineEdit*>(w)) t = e->text();
    if (auto* b = qobject_cast<QComboBox*>(w)) t = b->currentText();
    v[QString::fromLatin1(c.coluna)] = t;
  }
  // A size that is no number is refused with its field's caption; nothing is
  // saved, so a setting never turns into 0 behind the user's back.
  if (const auto recusa = etiqueta::LeNumerosConfig(v)) {
    // The refusal names a column, so the control is looked up backwards through the same table.
    // Its caption is the label named "Lb" plus the control, as LbDbAlturaBarra for DbAlturaBarra;
    // without such a label the column name is shown.
    QString controle;
    for (const auto& c : etiqueta::CamposTelaConfig())
      if (recusa->Coluna == QLatin1String(c.coluna)) controle = QString::fromLatin1(c.controle);
    const auto* rotulo = findChild<QLabel*>(QStringLiteral("Lb") + controle);
    MostraMensagem(TextoNumeroRecusado(SessaoDoPrograma().Apelido(),
                                       rotulo ? rotulo->text().remove(u':') : recusa->Coluna, recusa->Numero),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    if (auto* campo = findChild<QWidget*>(controle)) campo->setFocus();
    return false;
  }
  // Connection and table must be chosen as in the constructor, or the screen would save to one
  // place and load from another.
  etiqueta::GravaTelaConfig(EscolheConexao(&KvDb->Local, &KvDb->Rede), tabela_, v);
  return true;
}

void TEstoqueConfigEtiqueta::BtGravarClick(QObject*) {
  if (!grava()) return;
  MostraMensagem(ApelidoLogado + QStringLiteral(", dados gravados !!!"), QStringLiteral("Atenção"), QStringLiteral("OK"),
                 0, clGreen, 0, 0);
}

void TEstoqueConfigEtiqueta::GeraCodigoTesteClick(QObject*) {
  if (!grava()) return;
  // Empties the workstation's label batch before the generator opens, so no earlier rows are in it
  // during the test.
  etiqueta::ApagaLote(EscolheConexao(&KvDb->Tmp, &KvDb->Rede), NomeTabelaMaquina(QStringLiteral("tempdetalhe")));
  const int topo = y();
  // Moves the window above the visible screen while the generator is open and then restores it:
  // from a top of 200 it goes to -2000 and back to 200, with x unchanged.
  move(x(), -2000);
  AbreGeradorEtiquetas(false, true);
  move(x(), topo);
}

void AbreConfiguracaoEtiqueta() {
  // The form lives on the stack and ends with this function, so its close action must not be set
  // to caFree as in the heap-created forms.
  TEstoqueConfigEtiqueta f;
  f.ShowModal();
}
