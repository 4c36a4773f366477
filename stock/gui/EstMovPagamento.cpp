/*
 * Puts the payment work of the movement screen behind its controls: opening the payment, marking
 * entries and issuing their receipt, launching the freight as a payable, and storing or sharing
 * out the total discount. The database work is left to Tela.Arq; the handlers here check
 * conditions, ask the user, fill the freight panel and place the focus. They are reached either by
 * name, through the actions InstalaPagamentoMovimento registers, or by the control events
 * LigaPagamentoMovimento connects. Most of those routes run inside kv::guarded, so an abort in a
 * handler skips its remaining steps. The receipt window is a callback shared by the whole program,
 * supplied through DefineAberturaReciboMovimento.
 */
#include "stock/gui/EstMovPagamento.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>

#include "app/core/FrmVariaveis.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvCor.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvImageGen.h"
#include "stock/EstMovPagamentoRegras.h"
#include "stock/gui/EstMov.h"

namespace pagtela {

// Holds the one receipt opener. Being a local static, it is built on first use, so it can be
// defined at start-up whatever the initialisation order. It stays empty until defined, so callers
// test it before calling.
AberturaReciboMovimento& recibo() {
  static AberturaReciboMovimento a;
  return a;
}
// Today by the database server, not by the workstation clock, so due dates are judged alike on
// every machine. Text not in dd/MM/yyyy gives an invalid QDate.
QDate hojeDaTela(const TEstoqueSaida& T) {
  return QDate::fromString(AgoraServidor(T.Sessao().Rede()).DataTexto, QStringLiteral("dd/MM/yyyy"));
}

}  // namespace pagtela

void DefineAberturaReciboMovimento(AberturaReciboMovimento a) { pagtela::recibo() = std::move(a); }

void BtComoPagarClick(TEstoqueSaida& Tela) { Tela.Arq->ComoPagar(); }

// The mark shows only through the colours OnDrawColumnCell picks, so a changed mark needs the grid
// painted again.
void DbgRecPagDblClick(TEstoqueSaida& Tela) {
  if (Tela.Arq->MarcaRecebimento()) Tela.DbgRecPag->viewport()->update();
}

void BtRecPagReciboClick(TEstoqueSaida& Tela) {
  if (Variaveis->CbMarca.isEmpty()) {
    MostraMensagem(Tela.Sessao().Apelido() + QStringLiteral(", você tem que dar duplo click sobre o Recebimento que quer "
                                                            "emitir Recibo !!!, só é possível emitir um recibo por vez "
                                                            "!!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    Tela.DbgRecPag->setFocus();
    return;
  }
  // Without an opener this step is skipped, and the entries are still reloaded and focused.
  if (pagtela::recibo())
    pagtela::recibo()(Tela.Arq->Venda.FieldByName(QStringLiteral("cliente"))->AsString(),
                      Tela.Arq->RecPag.FieldByName(QStringLiteral("tipo"))->AsString());
  Tela.Arq->Debitos(Tela.CampoOrdemFinanceiro());
  Tela.DbgRecPag->setFocus();
}

void BtRecPagExcluirClick(TEstoqueSaida& Tela) { Tela.Arq->ExcluiFinanceiroOrcamento(); }

// Offers the document's freight as a payable and opens the panel that SigaFreteClick reads.
// PeloClique is true for a click on the image and false when the "ImFrete" action runs it; it
// matters only when the freight is already launched, where a click gets a message and the action
// ends silently.
void ImFreteClick(TEstoqueSaida& Tela, bool PeloClique) {
  // isHidden tests whether the image itself was hidden; an image merely inside a parent not being
  // shown still passes.
  if (Tela.ImFrete->isHidden()) {
    Tela.DbgVenda->setFocus();
    return;
  }
  TEstoqueArq& a = *Tela.Arq;
  const double frete = a.Venda.FieldByName(QStringLiteral("frete"))->AsFloat();
  if (frete <= 0) return;
  if (a.ExisteFrete()) {
    if (PeloClique) {
      MostraMensagem(Tela.Sessao().Apelido() + QStringLiteral(", já existe lançamento de frete para esse movimento !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
      Tela.DbgVenda->setFocus();
    }
    return;
  }
  if (MostraMensagem(Tela.Sessao().Apelido() + QStringLiteral(", deseja lançar o valor do frete para contas a pagar ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM")
    return;
  Tela.Valor->setText(FormatFloat(QStringLiteral("#,##0.00"), frete));
  // A proposal only: SigaFreteClick launches whatever name the edit holds by then.
  Tela.FornecedorFrete->setText(a.Venda.FieldByName(QStringLiteral("cliente"))->AsString());
  Tela.VencimentoFrete->SetText(AgoraServidor(Tela.Sessao().Rede()).DataTexto);
  // Blank, so the freight is launched without a payment date unless one is entered.
  Tela.DtPagamentoFrete->SetText(QString());
  Tela.HistoricoFrete->setText(QStringLiteral("Pagamento Frete Doc.: ") +
                               a.Venda.FieldByName(QStringLiteral("Numero"))->AsString());
  TZConnection* rede = Tela.Sessao().Rede();
  PreencheComboSql(Tela.ContaFrete, rede, QStringLiteral("conta"), QStringLiteral("clienteconta"), QString(), QString(),
                   true, true);
  PreencheComboSql(Tela.FormaFrete, rede, QStringLiteral("formapag"), QStringLiteral("descricao"), QString(), QString(),
                   true, true);
  PreencheComboSql(Tela.PrincipalFrete, rede, QStringLiteral("ccustop"), QStringLiteral("descricao"),
                   QStringLiteral("tipox='D' or tipox='A'"), QString(), false, true);
  PreencheComboSql(Tela.SecundarioFrete, rede, QStringLiteral("ccustos"), QStringLiteral("descricao"),
                   QStringLiteral("tipox='D' or tipox='A'"), QString(), false, true);
  Tela.NaoConciliadoFrete->setChecked(true);
  Tela.SigaFrete->setEnabled(true);
  Tela.PnFrete->setVisible(true);
  Tela.PnFrete->raise();
  Tela.VencimentoFrete->setFocus();
}

// Gathers the panel's fields and the document's own keys into one FretePagar. It relies on Venda
// still standing on the document for which the panel was opened.
void SigaFreteClick(TEstoqueSaida& Tela) {
  TEstoqueArq& a = *Tela.Arq;
  FretePagar f;
  f.Empresa = a.Venda.FieldByName(QStringLiteral("empresa"))->AsString();
  f.Numero = a.Venda.FieldByName(QStringLiteral("Numero"))->AsString();
  f.Fornecedor = Tela.FornecedorFrete->text();
  f.Conta = Tela.ContaFrete->currentText();
  f.Forma = Tela.FormaFrete->currentText();
  f.Cheque = Tela.ChequeFrete->text();
  f.Principal = Tela.PrincipalFrete->currentText();
  f.Secundario = Tela.SecundarioFrete->currentText().toUpper();
  f.Historico = Tela.HistoricoFrete->text();
  f.Vencimento = Tela.VencimentoFrete->Text();
  f.Pagamento = Tela.DtPagamentoFrete->Text();
  f.Conciliado = Tela.ConciliadoFrete->isChecked();
  // The amount is read from the document again; the text in Valor is not used.
  f.Valor = Currency(a.Venda.FieldByName(QStringLiteral("frete"))->AsFloat());
  a.LancaFrete(f);
  // Reached only when LancaFrete returns normally: an exception leaves the panel open with its
  // entries intact.
  SaidaFreteClick(Tela);
}

void SaidaFreteClick(TEstoqueSaida& Tela) {
  Tela.PnFrete->setVisible(false);
  Tela.DbgVenda->setFocus();
}

void RatiarDescontoClick(TEstoqueSaida& Tela) { Tela.Arq->RateiaDescontoTotal(); }

void DbDescontoTotalExit(TEstoqueSaida& Tela) {
  TEstoqueArq& a = *Tela.Arq;
  // Only a discount typed here is stored and offered for payment: leaving the
  // edit untouched keeps the focus where the user took it.
  if (a.Venda.State() != dsEdit && a.Venda.State() != dsInsert) return;
  // A refused Post raises, which ends the handler before any payment is offered on an unsaved
  // discount.
  a.Venda.Post();
  Tela.DbgRecPag->viewport()->update();
  // Compared by exact text, accents and case included, with the movement's type; other types are
  // never asked about payments.
  static const QStringList tipos{"Venda",          "Venda Consignada", "Locação",          "Saída Interna",
                                 "Transferência Saída", "Entrada Interna", "Transferência Entrada", "Frete / Remessa",
                                 "Transportes",    "Compra",           "Ordem de Serviço", "Adesão",
                                 "Pedido Cliente", "Desenvolvimento"};
  // A closed entries query counts as having none. For "Compra" with no entries the question is
  // asked; with one entry the code goes straight to the list.
  const bool semFinanceiro = !a.RecPag.Active() || a.RecPag.IsEmpty();
  if (semFinanceiro && tipos.contains(Tela.Movimento.Tipo.Texto) && a.Venda.Active() && !a.Venda.IsEmpty() &&
      MostraMensagem(Tela.Sessao().Apelido() + QStringLiteral(", não existem pagamentos associados, Gostaria de Lançar "
                                                              "os Pagamentos agora ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM")
    BtComoPagarClick(Tela);
  Tela.DbgVenda->setFocus();
}

void LigaPagamentoMovimento(TEstoqueSaida& Tela) {
  TDBGrid* g = Tela.DbgRecPag;
  // The handler below must set the colours before the cell is drawn, so it does the drawing itself
  // through DefaultDrawColumnCell.
  g->DefaultDrawing = false;
  g->OnDrawColumnCell = [&Tela, g](QObject*, const QRect& r, int d, TColumn* c, TGridDrawState e) {
    TZQuery& rp = Tela.Arq->RecPag;
    // FindField gives null for an absent column, so each field is tested before use; a missing due
    // date becomes an invalid QDate.
    const TField* pg = rp.FindField(QStringLiteral("datapagamento"));
    const TField* vc = rp.FindField(QStringLiteral("datavencimento"));
    const TField* tp = rp.FindField(QStringLiteral("tipo"));
    const TField* rc = rp.FindField(QStringLiteral("recno"));
    const QString tipo = tp ? tp->AsString() : QString();
    // An entry counts as paid once datapagamento is not null, and as marked from position 0 up,
    // hence >= 0. The highlight needs the cell both selected and focused.
    const CoresFinanceiro cor = CoresDoFinanceiro(
        Tela.Movimento.Historico, tipo, vc && !vc->IsNull() ? vc->Value().toDate() : QDate(), pg && !pg->IsNull(),
        pagtela::hojeDaTela(Tela), rc && PosicaoMarca(rc->AsString()) >= 0, (e & gdSelected) && (e & gdFocused));
    g->Canvas()->Brush.Color = static_cast<TColor>(cor.Fundo);
    g->Canvas()->Font.Color = static_cast<TColor>(cor.Fonte);
    g->DefaultDrawColumnCell(r, d, c, e);
  };
  g->OnTitleClick = [&Tela](TColumn* c) {
    kv::guarded([&] {
      // The index counts visible columns only: with the first column hidden, a click on the second
      // stores 0.
      Tela.Movimento.Lista.ColunaOrdemFinanceiro = int(Tela.DbgRecPag->ColunasVisiveis().indexOf(c));
      Tela.Arq->Debitos(c->FieldName());
    });
  };
  kv::Eventos(g)->OnDblClick = [&Tela](QObject*) { DbgRecPagDblClick(Tela); };
  // While the entries grid has the focus the delete button is off: it would act
  // on the document or item behind it.
  // Leaving it gives the button back as the document's or item's rights had it.
  kv::Eventos(g)->OnEnter = [&Tela](QObject*) {
    // Saved before the button is disabled; the other way round, false would be restored on
    // leaving.
    Tela.BtExcluir->setProperty("kvExcluirAntesDoFinanceiro", Tela.BtExcluir->isEnabled());
    Tela.BtExcluir->setEnabled(false);
    // The floating panels (filter, freight) go, as when any grid is entered.
    Tela.PnFiltro->setVisible(false);
    Tela.PnFrete->setVisible(false);
  };
  kv::Eventos(g)->OnExit = [&Tela](QObject*) {
    const QVariant v = Tela.BtExcluir->property("kvExcluirAntesDoFinanceiro");
    if (v.isValid()) Tela.BtExcluir->setEnabled(v.toBool());
    // Cleared so that a later exit with no matching entry cannot bring back an old state.
    Tela.BtExcluir->setProperty("kvExcluirAntesDoFinanceiro", QVariant());
  };
  kv::Eventos(Tela.ImFrete)->OnClick = [&Tela](QObject*) { kv::guarded([&] { ImFreteClick(Tela, true); }); };
  kv::Eventos(Tela.DbDescontoTotal)->OnExit = [&Tela](QObject*) { kv::guarded([&] { DbDescontoTotalExit(Tela); }); };
  kv::Eventos(Tela.RatiarDesconto)->OnClick = [&Tela](QObject*) { kv::guarded([&] { RatiarDescontoClick(Tela); }); };
}

// Shows the returned and total values of a consignment; when no relation is found, both fields
// keep their text.
void RelacaoDevolucaoConsignacao(TEstoqueSaida& T, const QString& Empresa, const QString& Numero) {
  const TEstoqueArq::RelacaoConsignacao r = T.Arq->CriaRelacaoDevolucaoConsignacao(Empresa, Numero);
  if (!r.Achou) return;
  T.QtConsignacaoDevolvida->setText(FormatFloat(QStringLiteral("#,##0.00"), double(r.Devolvido)));
  T.VlConsignacaoTotal->setText(FormatFloat(QStringLiteral("#,##0.00"), double(r.Total)));
}

void InstalaPagamentoMovimento() {
  // Wraps a plain handler in kv::guarded. The function pointer is copied into the returned lambda,
  // so nothing refers back to this local scope. Handlers needing a further argument get their own
  // lambda below.
  const auto guardado = [](void (*f)(TEstoqueSaida&)) {
    return [f](TEstoqueSaida& T) { kv::guarded([&] { f(T); }); };
  };
  DefineAcaoMovimento(QStringLiteral("BtComoPagar"), guardado(&BtComoPagarClick));
  DefineAcaoMovimento(QStringLiteral("BtRecPagRecibo"), guardado(&BtRecPagReciboClick));
  DefineAcaoMovimento(QStringLiteral("BtRecPagExcluir"), guardado(&BtRecPagExcluirClick));
  DefineAcaoMovimento(QStringLiteral("SigaFrete"), guardado(&SigaFreteClick));
  DefineAcaoMovimento(QStringLiteral("SaidaFrete"), guardado(&SaidaFreteClick));
  DefineAcaoMovimento(QStringLiteral("CalcularPreco"), [](TEstoqueSaida& T) { kv::guarded([&] { T.Arq->CalcularPreco(true); }); });
  // The return relation after a consigned sale or rental is posted: the
  // values shown in the totals panel.
  DefineAcaoMovimento(QStringLiteral("RelacaoDevolucaoConsignacao"), [](TEstoqueSaida& T) {
    kv::guarded([&] {
      TZQuery& v = T.Arq->Venda;
      if (!v.Active() || v.IsEmpty()) return;
      RelacaoDevolucaoConsignacao(T, v.FieldByName(QStringLiteral("empresa"))->AsString(),
                                  v.FieldByName(QStringLiteral("Numero"))->AsString());
    });
  });
  // The freight payable offered once a purchase's freight is stored.
  DefineAcaoMovimento(QStringLiteral("ImFrete"), [](TEstoqueSaida& T) { kv::guarded([&] { ImFreteClick(T, false); }); });
}
