/*
 * Lets the user pick a company and a listing type, then runs that listing over a product query
 * supplied by the caller. AbreEstoqueImpressao creates the form and Executar stores the query,
 * filter and order before showing it modally. Button, Alt key and Enter all end in BtSigaClick,
 * which gathers those stored texts and the screen's choices into one request. The window stays
 * open after a run, so several listings can be made from the same selection.
 */
#include "reports/gui/EstImpressao.h"

#include <algorithm>

#include "app/core/FrmVariaveis.h"
#include "common/KvOcioso.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesImpressao.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvTeclas.h"
#include "reports/EstImpressao.h"
#include "reports/gui/PreImpNw.h"

TEstoqueImpressao::TEstoqueImpressao(QWidget* owner) : TForm(owner) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  // Enter runs the listing in KeyPress, so it must not be taken as a move to the next field.
  EnterMudaCampo = false;
  OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { KeyDown(s, k, sh); };
  OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  // The lists see the Alt keys before their own search by letter.
  for (QWidget* w : {static_cast<QWidget*>(CbEmpresaPreview), static_cast<QWidget*>(CbTipoListagem)})
    kv::Eventos(w)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { KeyDown(s, k, sh); };
  kv::Eventos(BtSiga)->OnClick = [this](QObject* s) { BtSigaClick(s); };
  kv::Eventos(BtDefineImpressora)->OnClick = [this](QObject* s) { BtDefineImpressoraClick(s); };
  kv::Eventos(BtSaida)->OnClick = [this](QObject* s) { BtSairClick(s); };
  // Closing deletes the form, matching the plain new in AbreEstoqueImpressao.
  OnClose = [](QObject*, TCloseAction& a) { a = caFree; };
  // A right click on the company's caption opens its help topic; typing and the
  // mouse over the lists keep the idle film away.
  kv::Eventos(LbEmpresa)->OnMouseDown = [this](QObject*, TMouseButton b, TShiftState, int, int) {
    if (b == mbRight) ChamaAjuda(QStringLiteral("0"), LbEmpresa->objectName());
  };
  for (QWidget* w : {static_cast<QWidget*>(PnEstoque), static_cast<QWidget*>(CbTipoListagem)})
    kv::Eventos(w)->OnMouseMove = [](QObject*, TShiftState, int, int) { ReiniciaTempoFilme(); };
  FormCreate(this);
}

void TEstoqueImpressao::FormCreate(QObject*) {
  AjustaResolucao(this);
  PreencheComboSql(CbEmpresaPreview, EscolheConexao(&KvDb->Tmp, &KvDb->Rede),
                   NomeTabelaMaquina(QStringLiteral("tempempresav")), QStringLiteral("Descricao"), QString(),
                   QString(), false, true);
  // The list shows its companies in upper case, as the register keeps them.
  for (int i = 0; i < CbEmpresaPreview->count(); ++i)
    CbEmpresaPreview->setItemText(i, CbEmpresaPreview->itemText(i).toUpper());
  // Runs after the upper-casing above, so the company is looked up among the texts as they are
  // displayed.
  CbEmpresaPreview->setCurrentIndex(estimp::EmpresaPreSelecionada(CbEmpresaPreview->count(), [this](int i) {
    return CbEmpresaPreview->itemText(i);
  }, EmpresaLocal));
  CbTipoListagem->clear();
  CbTipoListagem->addItems(estimp::LegendasTipos(estimp::NomesDoPrograma()));
  CbTipoListagem->setCurrentRow(0);
}

// The three texts must be stored before ShowModal, because it returns only when the screen closes
// and BtSigaClick reads them in the meantime.
void TEstoqueImpressao::Executar(const QString& Consulta, const QString& Filtro, const QString& Ordem) {
  consulta_ = Consulta;
  filtro_ = Filtro;
  ordem_ = Ordem;
  ShowModal();
}

void TEstoqueImpressao::BtSigaClick(QObject*) {
  FocoAposRelatorio = CbTipoListagem;
  estimp::PedidoListagem p = estimp::PedidoDoPrograma(SessaoDoPrograma(), consulta_, filtro_);
  p.Empresa = CbEmpresaPreview->currentText();
  p.Ordem = ordem_;
  // The type is found from the caption, not the row number, so the list may be reordered without
  // changing this. With no row selected the type is 0.
  p.Tipo = CbTipoListagem->currentItem() ? estimp::TipoDaLegenda(CbTipoListagem->currentItem()->text()) : 0;
  p.Formulario = this;
  // The gauge follows the copy into the work tables and is redrawn as it moves.
  p.Progresso = [this](int Posicao, int Maximo) {
    if (ProgressoImpressao->MaxValue() != std::max(Maximo, 1)) ProgressoImpressao->SetMaxValue(std::max(Maximo, 1));
    ProgressoImpressao->SetProgress(Posicao);
    if (Posicao == 0 || Posicao == Maximo || Posicao % 50 == 0) ProgressoImpressao->repaint();
  };
  const estimp::Desfecho d = estimp::ExecutaListagemEstoque(KvDb->Rede, KvDb->Tmp, Estoque, p, BtSiga, &KvDb->Local);
  ProgressoImpressao->SetProgress(0);
  // Focus goes back to the field to correct: the company when none was accepted, otherwise the
  // list, ready for another type.
  if (d == estimp::Desfecho::SemEmpresa) CbEmpresaPreview->setFocus();
  else CbTipoListagem->setFocus();
}

void TEstoqueImpressao::BtDefineImpressoraClick(QObject*) { AbreEscolhaImpressora(); }

void TEstoqueImpressao::BtSairClick(QObject*) { Close(); }

void TEstoqueImpressao::KeyDown(QObject*, int& Key, TShiftState Shift) {
  if (!(Shift & ssAlt)) return;
  if (Key == 'I') BtDefineImpressoraClick(this);
  else if (Key == 'S') BtSigaClick(this);
  else return;
  Key = 0;
}

void TEstoqueImpressao::KeyPress(QObject*, QChar& Key) {
  // Every typed character counts as activity, including those not handled below.
  ReiniciaTempoFilme();
  if (Key == QChar(VK_RETURN)) {
    Key = QChar();
    BtSigaClick(this);
  } else if (Key == QChar(VK_ESCAPE)) {
    Key = QChar();
    BtSairClick(this);
  }
}

void AbreEstoqueImpressao(const QString& Consulta, const QString& Filtro, const QString& Ordem) {
  // There is no delete here: the form frees itself on closing, so t must not be used once Executar
  // returns.
  auto* t = new TEstoqueImpressao();
  t->Executar(Consulta, Filtro, Ordem);
}
