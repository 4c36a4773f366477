// The payment of a movement document (the payment-terms window opened on it
// after its refusals), the entries' grid (marks for a receipt, a quotation's
// entry deleted), the freight payable and the header discount spread over the
// items.
#include <QDate>
#include <cmath>

#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/CasasDecimais.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvCor.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovDb.h"
#include "stock/EstMovConsultaRegras.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/EstMovPagamentoRegras.h"
#include "stock/EstMovRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace pagdb {

QDate dataDoTexto(const QString& t) { return DataDigitadaDiaMesAno(t); }
QString valorBr(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

}  // namespace pagdb

bool TEstoqueArq::ComoPagar() {
  if (mov_.Historico)
    recusa(QStringLiteral(" não é possível lançar pagamento no histórico !!!  Verifique Por Favor."),
           QStringLiteral("Atenção"), QStringLiteral("OK"));
  if (!Venda.Active() || Venda.IsEmpty() || double(dinheiro("total")) <= 0)
    recusa(QStringLiteral(" o total a pagar está zerado!!!  Verifique Por Favor."), QStringLiteral("Atenção"),
           QStringLiteral("OK"));
  for (TDataSet* d : {static_cast<TDataSet*>(&Itens()), static_cast<TDataSet*>(&Venda)})
    if (d->State() == dsEdit || d->State() == dsInsert) d->Post();
  const qint64 recno = Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  Debitos(tela_.CampoOrdemFinanceiro());
  // Any entry of the document but its freight payable ("-FR") means it was paid
  // already, whatever order the grid shows them in.
  bool pago = false;
  if (RecPag.Active() && !RecPag.IsEmpty() && !mov_.Historico) {
    for (RecPag.First(); !RecPag.Eof() && !pago; RecPag.Next())
      pago = !RecPag.FieldByName(QStringLiteral("documento"))->AsString().contains(QLatin1String("-FR"));
    RecPag.First();
  }
  if (pago)
    recusa(QStringLiteral(" não é possível gerar pagamento pois já existem pagamentos associados a esta nota, "
                          "será necessário excluir todos os pagamentos referentes a [") +
               texto("Numero") + QStringLiteral("] no Módulo Financeiro."),
           QStringLiteral("Atenção"), QStringLiteral("ERRO"));
  const QString nome = mov_.Tipo.Texto;
  static const QStringList comLucro{"Venda", "Ordem de Serviço", "Adesão", "Venda Consignada", "Orçamento",
                                    "Pedido Cliente", "Desenvolvimento", "Locação"};
  if (comLucro.contains(nome) &&
      ConfigRedeAtiva(QStringLiteral("vendapedirsenhalucroabaixo"), QString(), sessao_.Rede()))
    TestaLucroBaixo(sessao_.Base, texto("cliente"), texto("Numero"), texto("empresa"));
  // The discount of the items that count handed on: neither a removed line's
  // nor that of the goods given back in an exchange, which the total leaves out;
  // each line's whole discount (a consigned line's is of each unit).
  const estmovdb::LinhaLida soma = estmovdb::LeLinha(
      sessao_.Rede(),
      QStringLiteral("select coalesce(sum(") + SqlDescontoDaLinha() + QStringLiteral("),0) d from ") +
          NomeSqlSeguro(mov_.Tipo.TabelaDetalhe) +
          QStringLiteral(" where empresa=:e and numero=:n and ") + QLatin1String(estmovdb::kLinhaQueConta),
      {{QStringLiteral("e"), texto("empresa")}, {QStringLiteral("n"), texto("Numero")}});
  PagamentoMovimento p;
  p.Recebimentos = PagamentoEmRecebimentos(nome, texto("Tipo"), texto("cliente"));
  p.Tabela = mov_.Tipo.TabelaMovimento;
  p.Empresa = texto("empresa");
  p.Numero = texto("Numero");
  p.Maquina = texto("maquina");
  p.Vendedor = texto("vendedor");
  p.Cliente = texto("cliente");
  p.DescontoItens = Currency(soma.Numero("d"));
  p.Emissao = pagdb::dataDoTexto(AgoraServidor(sessao_.Rede()).DataTexto);
  const ConfiguracaoMovimento& c = sessao_.Config;
  p.Forma = p.Recebimentos ? c.VendaFormaPagamento : c.CompraFormaPagamento;
  p.Conta = p.Recebimentos ? c.VendaContaCliente : c.CompraContaCliente;
  p.CustoSecundario = p.Recebimentos ? c.VendaCustoSecundario : c.CompraCustoSecundario;
  p.CustoPrincipal = p.Recebimentos ? c.VendaCustoPrincipal : c.CompraCustoPrincipal;
  p.Sessao = sessao_.Base;
  RecPag.Close();
  const bool lancou = AbrePagamentoMovimento(p);
  posicionaEm(recno);
  return lancou;
}

bool TEstoqueArq::MarcaRecebimento() {
  if (!RecPag.Active() || RecPag.IsEmpty() || !tela_.ControleVisivel(QStringLiteral("PnRecibo"))) return false;
  const QString tipo = RecPag.FieldByName(QStringLiteral("tipo"))->AsString();
  if (tipo != u"2" && tipo != u"4") return false;
  const QString recno = RecPag.FieldByName(QStringLiteral("recno"))->AsString();
  TZConnection* tmp = sessao_.Tmp() ? sessao_.Tmp() : sessao_.Rede();
  const QString tabela = NomeSqlSeguro(sessao_.TabelaMaquina(QStringLiteral("marca")));
  if (PosicaoMarca(recno) < 0) {
    AdicionaMarca(recno);
    ExecutaSqlLancamento(QStringLiteral("insert into ") + tabela + QStringLiteral(" (marca) values (:m)"),
                         {{QStringLiteral("m"), recno}}, tmp);
  } else {
    RemoveMarca(recno);
    ExecutaSqlLancamento(QStringLiteral("delete from ") + tabela + QStringLiteral(" where marca=:m"),
                         {{QStringLiteral("m"), recno}}, tmp);
  }
  return true;
}

bool TEstoqueArq::ExcluiFinanceiroOrcamento() {
  if (!RecPag.Active() || RecPag.IsEmpty()) return false;
  if (MostraMensagem(sessao_.Apelido() + QStringLiteral(", deseja excluir o financeiro desse orçamento documento=") +
                         RecPag.FieldByName(QStringLiteral("documento"))->AsString() + QStringLiteral(" Valor ") +
                         pagdb::valorBr(RecPag.FieldByName(QStringLiteral("valorprevisto"))->AsFloat()) +
                         QStringLiteral(" ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) == u"NAO")
    Abort();
  // The entry goes only while it is what the list shows: one another
  // workstation received, renumbered with a conversion or changed since the
  // list was read keeps its row.
  const QString documento = RecPag.FieldByName(QStringLiteral("documento"))->AsString();
  const ParametrosSql listado{{QStringLiteral("r"), RecPag.FieldByName(QStringLiteral("recno"))->AsLargeInt()},
                              {QStringLiteral("d"), RecPag.FieldByName(QStringLiteral("documento"))->Value()},
                              {QStringLiteral("t"), RecPag.FieldByName(QStringLiteral("tipo"))->Value()},
                              {QStringLiteral("v"), double(Currency(RecPag.FieldByName(QStringLiteral("valorprevisto"))->AsFloat()))},
                              {QStringLiteral("p"), RecPag.FieldByName(QStringLiteral("datapagamento"))->Value()}};
  // An apportioned entry takes its shares along, all or nothing.
  qint64 excluidas = 0;
  ExecutaLancamento(
      [&] {
        excluidas = ExcluiLancamentosComRateio(sessao_.Rede(),
                                               QStringLiteral("recno=:r and documento<=>:d and tipo<=>:t and "
                                                              "abs(coalesce(valorprevisto,0)-:v)<0.005 and "
                                                              "datapagamento<=>:p"),
                                               listado);
      },
      sessao_.Rede());
  Debitos(tela_.CampoOrdemFinanceiro());
  tela_.FocaCampo(QStringLiteral("DbgRecPag"));
  if (excluidas == 0)
    recusa(QStringLiteral(", o financeiro documento=") + documento +
               QStringLiteral(" foi alterado ou excluído em outra estação depois que a lista foi lida: nada foi "
                              "excluído !!!"),
           QStringLiteral("Atenção"), QStringLiteral("ERRO"), QStringLiteral("DbgRecPag"));
  return true;
}

bool TEstoqueArq::ExisteFrete() {
  return estmovdb::LeLinha(sessao_.Rede(), QStringLiteral("select recno from recpag where empresa=:e and documento=:d"),
                           {{QStringLiteral("e"), texto("empresa")},
                            {QStringLiteral("d"), QString(texto("Numero") + QStringLiteral("-FR"))}})
      .Achou;
}

bool TEstoqueArq::LancaFrete(const FretePagar& F) {
  const RecusaFrete r = ConfereFrete(F, sessao_.Apelido());
  if (!r.Vazia()) {
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    tela_.FocaCampo(r.Controle);
    Abort();
  }
  const bool pago = !DataNaoDigitada(F.Pagamento);
  const QDate hoje = pagdb::dataDoTexto(AgoraServidor(sessao_.Rede()).DataTexto);
  ParametrosSql p{{QStringLiteral("e"), F.Empresa},
                  {QStringLiteral("d"), QString(F.Numero + QStringLiteral("-FR"))},
                  {QStringLiteral("v"), QVariant(pagdb::dataDoTexto(F.Vencimento))},
                  {QStringLiteral("p"), pago ? QVariant(pagdb::dataDoTexto(F.Pagamento)) : QVariant()},
                  {QStringLiteral("vp"), QVariant(double(F.Valor))},
                  {QStringLiteral("vr"), pago ? QVariant(double(F.Valor)) : QVariant()},
                  {QStringLiteral("nd"), F.Cheque},
                  {QStringLiteral("fp"), F.Forma},
                  {QStringLiteral("cc"), F.Conta},
                  {QStringLiteral("t"), QString(pago ? QStringLiteral("3") : QStringLiteral("1"))},
                  {QStringLiteral("cs"), F.Secundario},
                  {QStringLiteral("cp"), F.Principal},
                  {QStringLiteral("h"), F.Historico},
                  {QStringLiteral("dd"), QVariant(hoje)},
                  {QStringLiteral("c"), F.Fornecedor},
                  {QStringLiteral("cn"), QString(pago && F.Conciliado ? QStringLiteral("SIM") : QStringLiteral("NÃO"))}};
  // One freight payable a document: the panel was offered when there was none,
  // but another workstation may have written it since; checked again under the
  // document's lock.
  // The payable is the freight the panel showed: one another workstation
  // stored since on the document is no longer it, and nothing is written.
  // Nor for a document deleted or moved to another company there meanwhile: a
  // payable would be left pointing at no document.
  bool existe = false, outroFrete = false, semDocumento = false;
  qint64 recno = 0;
  ExecutaLancamento(
      [&] {
        const estmovdb::LinhaLida doc =
            estmovdb::LeLinha(sessao_.Rede(),
                              QStringLiteral("select recno,frete from ") + NomeSqlSeguro(mov_.Tipo.TabelaMovimento) +
                                  QStringLiteral(" where empresa=:e and numero=:n for update"),
                              {{QStringLiteral("e"), F.Empresa}, {QStringLiteral("n"), F.Numero}});
        semDocumento = !doc.Achou;
        if (semDocumento) return;
        recno = doc.Valor("recno").toLongLong();
        outroFrete = Currency(doc.Numero("frete")) != F.Valor;
        if (outroFrete) return;
        existe = estmovdb::LeLinha(sessao_.Rede(),
                                   QStringLiteral("select recno from recpag where empresa=:e and documento=:d"),
                                   {{QStringLiteral("e"), F.Empresa},
                                    {QStringLiteral("d"), QString(F.Numero + QStringLiteral("-FR"))}})
                     .Achou;
        if (existe) return;
        ExecutaSqlLancamento(
            QStringLiteral("insert into recpag (Empresa,documento,datavencimento,DataPagamento,valorprevisto,ValorReal,"
                           "numerodocumento,formapagamento,clienteconta,tipo,custosecundario,custoprincipal,historico,"
                           "datadocumento,cliente,tipolancamento,conciliado) values (:e,:d,:v,:p,:vp,:vr,:nd,:fp,:cc,:t,"
                           ":cs,:cp,:h,:dd,:c,'NORMAL',:cn)"),
            p, sessao_.Rede());
      },
      sessao_.Rede());
  Debitos(QStringLiteral("Documento"));
  if (semDocumento) {
    MostraMensagem(itensmov::documentoForaDaEmpresa(sessao_.Apelido(), F.Numero, F.Empresa), QStringLiteral("Atenção"),
                   QStringLiteral("ERRO"), 0, clRed, 0, 0);
    tela_.FocaCampo(QStringLiteral("DbgVenda"));
    Abort();
  }
  if (outroFrete) {
    if (Venda.State() == dsBrowse) releNoRegistro(recno);
    recusa(QStringLiteral(", o frete desse movimento foi alterado em outra estação depois que o pagamento foi "
                          "aberto: nada foi gravado !!!"),
           QStringLiteral("Atenção"), QStringLiteral("ERRO"), QStringLiteral("DbgVenda"));
  }
  if (existe)
    recusa(QStringLiteral(", já existe lançamento de frete para esse movimento !!!"), QStringLiteral("Atenção"),
           QStringLiteral("ERRO"));
  return true;
}

bool TEstoqueArq::RateiaDescontoTotal() {
  if (mov_.Historico)
    recusa(QStringLiteral(", não é possível ratiar desconto no histórico !!!"), QStringLiteral("Atenção"),
           QStringLiteral("ERRO"));
  for (TDataSet* d : {static_cast<TDataSet*>(&Itens()), static_cast<TDataSet*>(&Venda)})
    if (d->State() == dsEdit || d->State() == dsInsert) d->Post();
  if (!Venda.Active() || Venda.IsEmpty() || double(dinheiro("descontototal")) == 0) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", não existe desconto no total geral para ser ratiado !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    tela_.FocaCampo(QStringLiteral("DbgVenda"));
    return false;
  }
  const qint64 recno = Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  if (MostraMensagem(sessao_.Apelido() + QStringLiteral(", deseja ratiar o desconto total entre os produtos deste "
                                                        "lançamento ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM") {
    tela_.FocaCampo(QStringLiteral("DbgVenda"));
    return false;
  }
  const QString empresa = texto("empresa"), numero = texto("Numero");
  ExecutaLancamento(
      [&] {
        RateiaDesconto(sessao_.Base, empresa, numero);
        if (sessao_.Config.CustoMudaValor && texto("tipo") == u"2") RecalcularCusto(empresa, numero, recno);
      },
      sessao_.Rede());
  posicionaEm(recno);
  MontaDetalhe(mov_.Lista.CampoOrdemItens);
  Debitos(QStringLiteral("Documento"));
  tela_.FocaCampo(QStringLiteral("DbgVenda"));
  return true;
}

bool TEstoqueArq::DuploCliqueItem(const QString& Coluna) {
  TZQuery& it = Itens();
  if (!it.Active() || it.IsEmpty()) return false;
  const QString nome = mov_.Tipo.Texto;
  const QString coluna = Coluna.toLower();
  // The lookup columns of the other types belong to the F3 keys.
  if (DuploCliqueItemConsulta(nome, Coluna)) return false;
  if (it.ReadOnly())
    recusa(QStringLiteral(" essa tabela não pode ser alterada por imposições fiscais !!!"),
           QStringLiteral("Atenção !!!"), QStringLiteral("ERRO"));
  if (textoItem("tipo") == u"R")
    recusa(QStringLiteral(" esse registro está excluído !!!"), QStringLiteral("Atenção !!!"), QStringLiteral("ERRO"),
           QString());
  if (coluna != u"precovenda" && coluna != u"cpprecovenda") {
    it.Edit();
    if (nome == QStringLiteral("Pedido para Fornecedor")) {
      // The item counts as cancelled while the cancelled quantity is its whole
      // quantity, on the two places the column keeps: a cancelled item comes
      // back, any other (none or a part of it cancelled) is cancelled whole.
      TField* c = it.FieldByName(QStringLiteral("qtd_cancelado"));
      const double qtde = numeroItem("qtde");
      constexpr int casasQtdCancelado = 2;  // the column is double(10,2)
      c->SetAsFloat(ComparaNasCasas(c->AsFloat(), qtde, casasQtdCancelado) == 0 ? 0 : qtde);
    } else {
      TField* c = it.FieldByName(QStringLiteral("converte"));
      c->SetAsString(c->AsString() == u"*" ? QStringLiteral(" ") : QStringLiteral("*"));
    }
    it.Post();
    return true;
  }
  if (texto("tipo") == u"2") return false;  // a purchase's prices: the stock price window
  if (it.FieldByName(QStringLiteral("precovenda"))->ReadOnly())
    recusa(QStringLiteral(" você não tem direito a alterar o preço !!!"), QStringLiteral("Atenção !!!"),
           QStringLiteral("ERRO"), QString());
  const estmovdb::LinhaLida p =
      estmovdb::LeLinha(sessao_.Rede(), QStringLiteral("select recno from estoque where codigo=:c and empresa=:e"),
                        {{QStringLiteral("c"), textoItem("codigo")}, {QStringLiteral("e"), texto("empresa")}});
  it.Edit();
  if (!p.Achou) return false;
  // The chooser offers the product's prices for a stocked unit: a line in a
  // related unit (a box of 12) takes the price of the units it holds.
  const double escolhido =
      std::round(EscolhePrecoVenda(p.Texto("recno"), QString(), texto("data").left(10)).value_or(0) *
                 itensmov::fatorEstoque(numeroItem("qtderelacionada")) * 10000) /
      10000;
  if (escolhido <= 0) return false;
  // The price picked goes in as the number it is, with every place it keeps,
  // under the field's own rule as a typed price would: its total follows, and a
  // grey field is told so and keeps its price.
  TField* preco = it.FieldByName(QStringLiteral("precovenda"));
  const QString regra = RegraDe(preco);
  if (regra == u"ReadOnly") {
    ReadOnly(preco, QString());
    return false;
  }
  if (regra == u"TotalProduto") precoDoItem(preco, escolhido);
  else preco->SetAsFloat(escolhido);
  return true;
}
