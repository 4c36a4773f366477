#include "stock/gui/EstMovLaterais.h"

#include "common/UntFuncoesGenericas_Organizador.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvCor.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/gui/EstAlterarPreco.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovFiltro.h"
#include "stock/gui/EstMovImportacao.h"
#include "stock/gui/EstMovImposto.h"
#include "stock/gui/EstMovTransfere.h"
#include "stock/gui/EstSaiComplemento.h"
#include "stock/gui/GrClonar.h"

namespace {

QString cabecalhoLateral(TEstoqueSaida& T, const char* Campo) {
  TField* f = T.Arq->Venda.FindField(QString::fromLatin1(Campo));
  return f && T.Arq->Venda.Active() && !T.Arq->Venda.IsEmpty() ? f->AsString() : QString();
}
QString itemLateral(TEstoqueSaida& T, const char* Campo) {
  TZQuery& i = T.Arq->Itens();
  TField* f = i.FindField(QString::fromLatin1(Campo));
  return f && i.Active() && !i.IsEmpty() ? f->AsString() : QString();
}
void postaLateral(TDataSet& D) {
  if (D.State() == dsEdit || D.State() == dsInsert) D.Post();
}
// The list rebuilt and the same document and item focused again.
void voltaLateral(TEstoqueSaida& T, const QString& Recno, const QString& RecnoItem = QString()) {
  T.MontaMovimento(T.Movimento.Lista.CampoOrdem.isEmpty() ? QStringLiteral("data") : T.Movimento.Lista.CampoOrdem);
  if (!Recno.isEmpty()) T.Arq->Venda.Locate(QStringLiteral("recno"), Recno);
  if (!RecnoItem.isEmpty()) {
    T.Arq->Itens().Locate(QStringLiteral("recno"), RecnoItem);
    T.DbgVendaDetalhe->setFocus();
  } else {
    T.DbgVenda->setFocus();
  }
}
void recusaLateral(TEstoqueSaida& T, const QString& Texto, const QString& Titulo, const QString& Tipo,
                   QWidget* Foco) {
  MostraMensagem(T.Sessao().Apelido() + Texto, Titulo, Tipo, 0, clRed, 0, 0, Foco);
}
// A document listed from history is read only: its recnos are the history
// tables', which in the live tables the side windows read name another
// document's rows.
void recusaHistorico(TEstoqueSaida& T) {
  if (T.Movimento.Historico)
    recusaLateral(T, QStringLiteral(" não é permitido alterar histórico !!!"), QStringLiteral("Operação Incorreta !!!"),
                  QStringLiteral("OK"), T.DbgVenda);
}

void BtClonarClick(TEstoqueSaida& T) {
  const QString recno = cabecalhoLateral(T, "recno");
  TGeralClonar c(T.Sessao().Base, &T);
  c.ExibirClonar(T.Movimento.Tipo.Texto, T.Movimento.Tipo.TabelaMovimento, T.Movimento.Tipo.TabelaDetalhe,
                 cabecalhoLateral(T, "empresa"), cabecalhoLateral(T, "numero"), QStringLiteral("N"));
  voltaLateral(T, recno);
}

void TransfereClick(TEstoqueSaida& T) {
  if (T.Movimento.Historico)
    recusaLateral(T, QStringLiteral(" não é possível Transferir no histórico !!!  Verifique Por Favor."),
                  QStringLiteral("Atenção"), QStringLiteral("OK"), T.DbgVenda);
  if (!T.Arq->Venda.Active() || T.Arq->Venda.IsEmpty())
    recusaLateral(T, QStringLiteral(" não Existem Lançamentos para Transferir."), QStringLiteral("Atenção"),
                  QStringLiteral("ERRO"), T.DbgVenda);
  postaLateral(T.Arq->Itens());
  postaLateral(T.Arq->Venda);
  // The link as stored: another workstation may have transferred it meanwhile.
  const QString placa = estmovdb::LeLinha(T.Sessao().Rede(), QStringLiteral("select placa from venda where recno=:r"),
                                          {{QStringLiteral("r"), cabecalhoLateral(T, "recno")}})
                            .Texto("placa")
                            .trimmed();
  if (!placa.isEmpty() &&
      estmovdb::LeLinha(T.Sessao().Rede(), QStringLiteral("select recno from venda where numero like :p limit 0,1"),
                        {{QStringLiteral("p"), placa}})
          .Achou)
    recusaLateral(T, QStringLiteral(", este movimento já esta vinculado a outro movimento = ") + placa +
                         QStringLiteral(" !!!"),
                  QStringLiteral("Atenção"), QStringLiteral("ERRO"), T.DbgVenda);
  const QString recno = cabecalhoLateral(T, "recno");
  TEstoqueMovimentoTransferencia w(T.Sessao(), &T);
  w.MostraTransferencia(T.Movimento.Tipo.Texto, cabecalhoLateral(T, "empresa"), recno);
  voltaLateral(T, recno);
}

void BtImpostoClick(TEstoqueSaida& T) {
  // The window writes the item's expense shares and the product's cost as it
  // opens.
  recusaHistorico(T);
  postaLateral(T.Arq->Itens());
  if (itemLateral(T, "recno").isEmpty()) return;
  if (T.Arq->Itens().FieldByName(QStringLiteral("precovenda"))->AsFloat() <= 0)
    recusaLateral(T, QStringLiteral(", preço não pode ser < = 0 !!!"), QStringLiteral("Atenção"),
                  QStringLiteral("ERRO"), T.DbgVendaDetalhe);
  MostraAlerta(QStringLiteral("Aguarde carga dos impostos..."));
  const QString recno = cabecalhoLateral(T, "recno"), item = itemLateral(T, "recno");
  // The items' total the header's expenses are shared over: only the lines
  // that count in the movement, neither a removed one nor one given back in
  // an exchange.
  const estmovdb::LinhaLida soma = estmovdb::LeLinha(
      T.Sessao().Rede(),
      QStringLiteral("select coalesce(sum(total),0) s from vendadet where numero=:n and empresa=:e and ") +
          QLatin1String(estmovdb::kLinhaQueConta),
      {{QStringLiteral("n"), itemLateral(T, "numero")}, {QStringLiteral("e"), itemLateral(T, "empresa")}});
  TEstoqueMovimentoImposto w(T.Sessao(), &T);
  w.MostraImposto(item, recno, ArredondaDuasCasas(soma.Numero("s")));
  MostraAlerta(QString());
  voltaLateral(T, recno, item);
}

void BtPisCofinsClick(TEstoqueSaida& T) {
  recusaHistorico(T);
  postaLateral(T.Arq->Itens());
  const QString item = itemLateral(T, "recno");
  if (item.isEmpty()) return;
  const QString recno = cabecalhoLateral(T, "recno");
  TFormDetalheItem w(T.Sessao(), &T);
  // The item in the table the screen lists it from (a cancelled quotation's
  // item, of kind C, lives in osdet).
  w.CarregarDetalhe(item, itemLateral(T, "tipo"), itemLateral(T, "descricao"), QString(),
                    T.Movimento.Tipo.TabelaDetalhe);
  voltaLateral(T, recno, item);
}

void ImDespesaImportacaoClick(TEstoqueSaida& T) {
  recusaHistorico(T);
  // The expenses are columns of venda: the recno of a quotation's or a service
  // order's header (in os) there names another document.
  if (T.Movimento.Tipo.TabelaMovimento.compare(QStringLiteral("venda"), Qt::CaseInsensitive) != 0)
    recusaLateral(T, QStringLiteral(", este tipo de movimento não tem despesas de importação !!!"),
                  QStringLiteral("Atenção"), QStringLiteral("ERRO"), T.DbgVenda);
  postaLateral(T.Arq->Venda);
  const QString recno = cabecalhoLateral(T, "recno");
  if (recno.isEmpty())
    recusaLateral(T, QStringLiteral(", não existem valores lançados !!!"), QStringLiteral("Atenção"),
                  QStringLiteral("ERRO"), T.DbgVenda);
  MostraAlerta(QStringLiteral("Aguarde ..."));
  TEstoqueMovimentoImportacao w(T.Sessao(), &T);
  w.MostraImportacao(recno);
  MostraAlerta(QString());
}

void DuploPrecoCompra(TEstoqueSaida& T) {
  const QString recno = cabecalhoLateral(T, "recno"), item = itemLateral(T, "recno");
  // The product's sale price column of a purchase is computed (always read-only
  // in the grid): the right that shows it is the right to change it here.
  if (!T.Sessao().TemDireito(QStringLiteral("compraverprecovenda")))
    recusaLateral(T, QStringLiteral(" você não tem direito a alterar preço de venda !!!"), QStringLiteral("Atenção !!!"),
                  QStringLiteral("ERRO"), T.DbgVendaDetalhe);
  TEstoqueAlterarPreco w(T.Sessao(), &T);
  w.Executar(itemLateral(T, "empresa"), itemLateral(T, "codigo"));

  voltaLateral(T, recno, item);
}

// The organizer's activity linked to the document ("Est=" + number + "[" +
// recno + "]"), the screen minimised meanwhile.
void OrvantaMovimentoClick(TEstoqueSaida& T) {
  const QString referencia =
      QStringLiteral("Est=") + cabecalhoLateral(T, "Numero") + u'[' + cabecalhoLateral(T, "recno") + u']';
  const QString cliente = cabecalhoLateral(T, "cliente");
  T.SetWindowState(wsMinimized);
  AbreAtividadeVinculada(referencia, cliente);
}

// The kit window; whatever it did, the screen leaves its side panels after it.
void KitMovimentoClick(TEstoqueSaida& T) {
  kv::guarded([&] { T.Arq->BtKitClick(); });
  SaidaObjetosClick(T);
}

}  // namespace

void InstalaLateraisMovimento() {
  const auto guardado = [](void (*f)(TEstoqueSaida&)) {
    return [f](TEstoqueSaida& T) { kv::guarded([&] { f(T); }); };
  };
  DefineAcaoMovimento(QStringLiteral("BtClonar"), guardado(&BtClonarClick));
  DefineAcaoMovimento(QStringLiteral("BtTransfere"), guardado(&TransfereClick));
  DefineAcaoMovimento(QStringLiteral("BtImposto"), guardado(&BtImpostoClick));
  DefineAcaoMovimento(QStringLiteral("BtPisCofins"), guardado(&BtPisCofinsClick));
  DefineAcaoMovimento(QStringLiteral("ImDespesaImportacao"), guardado(&ImDespesaImportacaoClick));
  DefineAcaoMovimento(QStringLiteral("DuploPrecoCompra"), guardado(&DuploPrecoCompra));
  DefineAcaoMovimento(QStringLiteral("BtOrvanta"), guardado(&OrvantaMovimentoClick));
  DefineAcaoMovimento(QStringLiteral("BtKit"), &KitMovimentoClick);
}
