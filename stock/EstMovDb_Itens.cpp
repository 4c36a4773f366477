// The items of a movement document: a new row and an edit begun, entry by code
// and by description (the product found, what the type refuses, its data and
// its price copied), the quantity with its balance checks, price, discount,
// surcharge, typed total and IPI, and the posting: the checks in their order
// with nothing written on a refusal, the computed values, then the row with a
// purchase's product data, its batch, the balances, the reservation, the paired
// item of an internal transfer and the header's total and commission written in
// one transaction. Dialogs come before it (questions) or after its commit
// (notices); none waits while it holds rows.
#include <QDate>
#include <QSet>
#include <cmath>

#include "app/core/TipoPrecoVenda.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/CasasDecimais.h"
#include "common/core/Dinheiro.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvCor.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovConverter_Interno.h"
#include "stock/EstMovDb.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/UntFuncoesEstoque.h"

namespace itensmov {

bool umDosNomes(const QString& Nome, std::initializer_list<const char*> Nomes) {
  for (const char* n : Nomes)
    if (Nome == QString::fromUtf8(n)) return true;
  return false;
}

// The types whose items come in (priced at the purchase price, no balance check).
bool tipoDeEntrada(const QString& Nome) {
  return umDosNomes(Nome, {"Compra", "Frete / Remessa", "Compra Consignada", "Pedido para Fornecedor", "Entrada Interna",
                           "Transferência Entrada", "Devolução para Fornecedor", "Devolução Venda Consignada",
                           "Devolução do Cliente"});
}
bool tipoSemSaldo(const QString& Nome) { return umDosNomes(Nome, {"Orçamento", "Pré-Pedido", "Nova Versão"}); }
bool tipoDeDesconto(const QString& Nome) {
  return umDosNomes(Nome, {"Venda", "Ordem de Serviço", "Adesão", "Reserva", "Pedido Cliente", "Desenvolvimento",
                           "Pré-Pedido", "Nova Versão", "Venda Consignada", "Locação", "Orçamento", "Saída Interna",
                           "Transferência Saída"});
}
bool naLista(const QString& Codigo, const char* Lista) {
  return Codigo.size() == 1 && QString::fromLatin1(Lista).contains(Codigo);
}
// The stock direction of a type code: 1 in, -1 out, 0 none.
int direcaoDoCodigo(const QString& Codigo) {
  if (naLista(Codigo, "01568AHLPU")) return -1;
  if (naLista(Codigo, "247BFZ")) return 1;
  return 0;
}

QString numeroTexto(double v) { return FormatFloat(QStringLiteral("0.00"), v); }
QString documentoForaDaEmpresa(const QString& Apelido, const QString& Numero, const QString& Empresa) {
  return Apelido + QStringLiteral(", o documento [") + Numero + QStringLiteral("] não está mais na empresa [") + Empresa +
         QStringLiteral("]: foi trocado ou excluído em outra estação, nada foi gravado !!!");
}

QString documentoRenumerado(const QString& Apelido, const QString& Numero, const QString& Agora) {
  return Apelido + QStringLiteral(", o documento [") + Numero + QStringLiteral("] passou a ser o [") + Agora +
         QStringLiteral("] em outra estação (convertido, cancelado ou descartado), feche e abra o movimento de novo: "
                        "nada foi gravado !!!");
}

QList<ComponenteKit> componentesDoKit(TZConnection* Rede, const QString& Tabela, const QString& Empresa,
                                      const QString& Numero, const QString& Tipo, const QString& CodigoKit,
                                      qint64 RecnoKit, double Base) {
  QList<ComponenteKit> r;
  QSet<qint64> tomadas;
  const QList<estmovdb::LinhaLida> linhas = estmovdb::LeLinhas(
      Rede,
      QStringLiteral("select recno,codigo,qtde,precovenda from ") + NomeSqlSeguro(Tabela) +
          QStringLiteral(" where recnokit=:r and empresa=:e and numero=:n and tipo=:t order by recno for update"),
      {{QStringLiteral("r"), RecnoKit},
       {QStringLiteral("e"), Empresa},
       {QStringLiteral("n"), Numero},
       {QStringLiteral("t"), Tipo}});
  if (linhas.isEmpty()) return r;
  for (const estmovdb::LinhaLida& k :
       estmovdb::LeLinhas(Rede,
                          QStringLiteral("select codigo,qtde from kitprima where codigoproduto=:c and empresa=:e "
                                         "order by recno"),
                          {{QStringLiteral("c"), CodigoKit}, {QStringLiteral("e"), Empresa}})) {
    const double porUnidade = k.Numero("qtde"), qtde = NasCasas(porUnidade * Base, CasasQuantidade);
    for (const estmovdb::LinhaLida& l : linhas) {
      const qint64 recno = l.Valor("recno").toLongLong();
      if (tomadas.contains(recno) || l.Texto("codigo") != k.Texto("codigo") ||
          ComparaNasCasas(l.Numero("qtde"), qtde, CasasQuantidade) != 0)
        continue;
      tomadas.insert(recno);
      r.append({recno, k.Texto("codigo"), porUnidade, l.Numero("qtde"), l.Numero("precovenda")});
      break;
    }
  }
  return r;
}

void LigaComponentesCopiados(TZConnection* Rede, const QString& Tabela, const QList<LinhaCopiada>& Copias) {
  QHash<qint64, qint64> copiaDe;
  for (const LinhaCopiada& c : Copias) copiaDe.insert(c.Origem, c.Copia);
  for (const LinhaCopiada& c : Copias)
    if (c.KitDaOrigem > 0 && copiaDe.contains(c.KitDaOrigem))
      ExecutaSqlLancamento(QStringLiteral("update ") + NomeSqlSeguro(Tabela) +
                               QStringLiteral(" set recnokit=:k where recno=:r"),
                           {{QStringLiteral("k"), copiaDe.value(c.KitDaOrigem)}, {QStringLiteral("r"), c.Copia}}, Rede);
}

}  // namespace itensmov

void LigaLinhasCopiadas(TZConnection* Rede, const QString& Itens, const QString& Empresa, const QString& Numero,
                        const QString& Novo) {
  const QString itens = NomeSqlSeguro(Itens);
  const QString linhas = QStringLiteral("select recno,coalesce(recnokit,0) kit from ") + itens +
                         QStringLiteral(" where empresa=:e and numero=:n order by recno");
  const QList<estmovdb::LinhaLida> origens =
      estmovdb::LeLinhas(Rede, linhas, {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}});
  const QList<estmovdb::LinhaLida> copias =
      estmovdb::LeLinhas(Rede, linhas, {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Novo}});
  // The copy statement writes the lines in their order, each copy after the
  // one before: the n-th copy is that of the n-th line.
  if (origens.size() != copias.size())
    throw EDatabaseError(QStringLiteral("as linhas copiadas do documento ") + Numero + QStringLiteral(" não conferem"));
  QList<itensmov::LinhaCopiada> pares;
  for (qsizetype i = 0; i < origens.size(); ++i)
    pares.append({origens[i].Valor("recno").toLongLong(), origens[i].Valor("kit").toLongLong(),
                  copias[i].Valor("recno").toLongLong()});
  itensmov::LigaComponentesCopiados(Rede, Itens, pares);
  // A sale's lines to assemble: their assembly rows name the copies too; and
  // the raw materials a line's sheet consumed, so that undoing the copy gives
  // them back.
  const bool venda = Itens.compare(QLatin1String("vendadet"), Qt::CaseInsensitive) == 0;
  for (const itensmov::LinhaCopiada& c : pares) {
    if (venda)
      ExecutaSqlLancamento(QStringLiteral("update etmontagem set id_vendadet=:c where id_vendadet=:o"),
                           {{QStringLiteral("c"), c.Copia}, {QStringLiteral("o"), c.Origem}}, Rede);
    PassaConsumoDaLinha(Rede, Itens, Numero, c.Origem, Novo, c.Copia);
    ExecutaSqlLancamento(QStringLiteral("update grademovimento set id_vendadet=:c where tabela=:t and id_vendadet=:o "
                                        "and empresa=:e and numero in (:n,:k)"),
                         {{QStringLiteral("c"), QString::number(c.Copia)},
                          {QStringLiteral("t"), Itens},
                          {QStringLiteral("o"), QString::number(c.Origem)},
                          {QStringLiteral("e"), Empresa},
                          {QStringLiteral("n"), Numero},
                          {QStringLiteral("k"), Novo}},
                         Rede);
  }
}

void PassaConsumoDaLinha(TZConnection* Rede, const QString& Itens, const QString& Numero, qint64 Linha,
                         const QString& Novo, qint64 LinhaNova) {
  const QString cabecalho = NomeSqlSeguro(Itens.left(Itens.size() - 3));
  const auto marca = [](const QString& N, qint64 L) { return QString(N + u'(' + QString::number(L) + u')'); };
  ExecutaSqlLancamento(QStringLiteral("update ") + cabecalho + QStringLiteral(" set placa=:k where tipo='5' and placa=:p"),
                       {{QStringLiteral("k"), marca(Novo, LinhaNova)}, {QStringLiteral("p"), marca(Numero, Linha)}},
                       Rede);
}

void PassaEntregaAoDocumento(TZConnection* Rede, const QString& Empresa, const QString& Numero, const QString& Novo) {
  ExecutaSqlLancamento(QStringLiteral("update etentrega set numero=:k where empresa=:e and numero=:n"),
                       {{QStringLiteral("k"), Novo}, {QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}}, Rede);
}

// ---------------------------------------------------------------------------
// The share
// ---------------------------------------------------------------------------

QString TEstoqueArq::textoItem(const char* Campo) const {
  const TField* f = const_cast<TEstoqueArq*>(this)->Itens().FindField(QString::fromLatin1(Campo));
  return f ? f->AsString() : QString();
}
double TEstoqueArq::numeroItem(const char* Campo) const {
  const TField* f = const_cast<TEstoqueArq*>(this)->Itens().FindField(QString::fromLatin1(Campo));
  return f ? f->AsFloat() : 0;
}
double TEstoqueArq::arredondaItem(double Valor) const {
  return sessao_.Config.metodoaproximacao == u"A" ? ArredondaDuasCasas(Valor) : TruncaCasas(Valor, 2);
}
double TEstoqueArq::arredondaItem(const SomaDinheiroVezes& Soma) const {
  return double(sessao_.Config.metodoaproximacao == u"A" ? Soma.Total() : Soma.TotalCortado());
}

// The item total by the type's formula on the exact products, cut or rounded
// once to cents: 0,21 at 22,50 is 4,73 (in double 4,7249... came to 4,72).
double TEstoqueArq::totalDoItem(double Preco, double Qtde, double Desconto, double Acrescimo, double Dias) const {
  SomaDinheiroVezes total;
  if (Dias > 0) {
    total.Soma(Currency(Preco) - Currency(Desconto), Dias * Qtde);
  } else {
    total.Soma(Currency(Preco), Qtde);
    total.Soma(Currency(Desconto), -1);
  }
  total.Soma(Currency(Acrescimo), 1);
  return arredondaItem(total);
}

QString TEstoqueArq::colunaPrecoItem() const {
  if (!TabelaPrecoCliente.isEmpty()) return TabelaPrecoCliente;
  return TipoPrecoVendaDaLoja(sessao_.Base.Config.TipoPrecoAplicar,
                              sessao_.Base.Config.ConfigLocalAtiva(QStringLiteral("balcaoprecotodos")));
}

double TEstoqueArq::unidadesDoDesconto() const {
  return itensmov::umDosNomes(mov_.Tipo.Texto, {"Venda Consignada", "Locação"}) ? 1 : numeroItem("qtde");
}

// The item total by the type's formula, cut or rounded to cents.
void TEstoqueArq::recalculaTotalItem() {
  TZQuery& it = Itens();
  const double preco = numeroItem("precovenda"), qtde = numeroItem("qtde"), desconto = numeroItem("vldesconto"),
               acrescimo = numeroItem("vlacrescimo");
  double total;
  if (itensmov::umDosNomes(mov_.Tipo.Texto, {"Venda Consignada", "Locação"})) {
    const double dias = numeroItem("dias") > 0 ? numeroItem("dias") : 1;
    total = totalDoItem(preco, qtde - numeroItem("qtd_cancelado"), desconto, acrescimo, dias);
  } else {
    total = totalDoItem(preco, qtde, desconto, acrescimo);
  }
  it.FieldByName(QStringLiteral("total"))->SetAsFloat(total);
}

// ---------------------------------------------------------------------------
// A new row and an edit begun
// ---------------------------------------------------------------------------

void TEstoqueArq::VendaDetAfterInsert(TDataSet* Dados) {
  if (mov_.Documento.TemFinanceiro && !sessao_.TemDireito(QStringLiteral("VendaMudaVendaPaga"))) {
    Dados->Cancel();
    recusa(QStringLiteral(" não é possível alterar valores de um movimento que já tenha pagamentos associados a ela, "
                          "para tal é necessário excluir todos os pagamentos referentes a [") +
               texto("Numero") + QStringLiteral("] no Módulo Financeiro."),
           QStringLiteral("Atenção"), QStringLiteral("ERRO"), QStringLiteral("DbgVendaDetalhe"));
  }
  ItemPorCodigoFabrica = false;
  UnidadeEscolhida = EscolhaUnidadeRelacionada();
  tela_.EscreveStatus(QStringLiteral("Inclusão"));
  Dados->FieldByName(QStringLiteral("data"))->SetValue(Venda.FieldByName(QStringLiteral("data"))->Value());
  Dados->FieldByName(QStringLiteral("numero"))->SetAsString(texto("Numero"));
  Dados->FieldByName(QStringLiteral("empresa"))->SetAsString(texto("empresa"));
  Dados->FieldByName(QStringLiteral("maquina"))->SetAsString(texto("maquina"));
  Dados->FieldByName(QStringLiteral("vendedor"))->SetAsString(VendedorUltimoItem);
  QtdeBaseAnterior = 0;
  QtdeAnterior = 0;
  if (itensmov::umDosNomes(mov_.Tipo.Texto, {"Venda Consignada", "Locação"}))
    Dados->FieldByName(QStringLiteral("inicioservico"))
        ->SetValue(QDateTime(DateTimeToQDateTime(AgoraServidor(sessao_.Rede()).DataHora).date(), QTime(0, 0)));
  // A quotation's items are numbered: the highest number plus one (plus a
  // tenth when it has a fraction).
  if (TField* numeroItem = Dados->FindField(QStringLiteral("lucropresumido"));
      numeroItem && itensmov::tipoSemSaldo(mov_.Tipo.Texto)) {
    const double maior =
        estmovdb::LeLinha(sessao_.Rede(),
                          QStringLiteral("select coalesce(max(lucropresumido),0) m from ") +
                              NomeSqlSeguro(mov_.Tipo.TabelaDetalhe) + QStringLiteral(" where numero=:n and empresa=:e"),
                          {{QStringLiteral("n"), texto("Numero")}, {QStringLiteral("e"), texto("empresa")}})
            .Numero("m");
    const bool fracao = maior > 0 && std::abs(maior - std::round(maior)) > 1e-9;
    numeroItem->SetAsFloat(maior <= 0 ? 1 : fracao ? std::round((maior + 0.1) * 10000) / 10000 : std::round(maior) + 1);
  }
  tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"), QStringLiteral("codigo"));
}

void TEstoqueArq::VendaDetBeforeEdit(TDataSet* Dados) {
  QtdeAnterior = Dados->FieldByName(QStringLiteral("qtde"))->AsFloat();
  if (Dados->FieldByName(QStringLiteral("tipo"))->AsString() == u"R")
    recusa(QStringLiteral(" não é possível alterar uma ítem excluído !!!"), QStringLiteral("Atenção"),
           QStringLiteral("ERRO"), QStringLiteral("DbgVendaDetalhe"));
  if (Dados->FieldByName(QStringLiteral("detalhada"))->AsString().contains(QLatin1String("[Troca]")))
    recusa(QStringLiteral(" não é possível alterar esse ítem ele é uma troca ver referência em devolução do cliente [") +
               texto("placa") + QStringLiteral("] !!!"),
           QStringLiteral("Atenção"), QStringLiteral("ERRO"), QStringLiteral("DbgVendaDetalhe"));
  if (mov_.Documento.TemFinanceiro && !sessao_.TemDireito(QStringLiteral("VendaMudaVendaPaga")))
    recusa(QStringLiteral(" não é possível alterar valores de um movimento que já tenha pagamentos associados a ela, "
                          "para tal é necessário excluir todos os pagamentos referentes a [") +
               texto("Numero") + QStringLiteral("] no Módulo Financeiro."),
           QStringLiteral("Atenção"), QStringLiteral("ERRO"), QStringLiteral("DbgVendaDetalhe"));
  // Without the type's right to change items, a stored item may only have its
  // price or seller changed, and that only with the right to change values.
  if (!mov_.Tipo.PermiteAlterar && Dados->State() != dsInsert) {
    const QString coluna = tela_.ColunaSelecionada(QStringLiteral("DbgVendaDetalhe")).toUpper();
    if (!mov_.Tipo.PermiteAlterarValor || (coluna != u"PRECOVENDA" && coluna != u"VENDEDOR")) {
      Dados->Cancel();
      recusa(QStringLiteral(" você não tem direito a alterar os produtos/serviços deste movimento, operação abortada "
                            "!!!"),
             QStringLiteral("Operação Incorreta !!!"), QStringLiteral("OK"), QStringLiteral("DbgVendaDetalhe"));
    }
  }
  // A consignment return may not change once its consigned sale became a sale.
  if (mov_.Tipo.Texto == QStringLiteral("Devolução Venda Consignada")) {
    if (texto("placa").contains(QLatin1String("VN")))
      recusa(QStringLiteral(" não é possível alterar uma devolução que já foi convertida !!!"), QStringLiteral("Atenção"),
             QStringLiteral("ERRO"), QString());
    if (sessao_.Base.Login.TipoUsuario != QStringLiteral("SUPERVISOR") &&
        estmovdb::LeLinha(sessao_.Rede(), QStringLiteral("select recno from venda where empresa=:e and placa=:p limit 1"),
                          {{QStringLiteral("e"), texto("empresa")}, {QStringLiteral("p"), texto("placa")}})
            .Achou) {
      Cancel(Dados);
      recusa(QStringLiteral(" Não é possível alterar mais este devolução de consignação pois a venda consignada já foi "
                            "convertida em venda !!!"),
             QStringLiteral("Atenção !!!"), QStringLiteral("OK"), QString());
    }
  }
  // A sale or a service order of an earlier day needs its right.
  const QDate data = Venda.FieldByName(QStringLiteral("data"))->Value().toDate();
  const QString tipo = texto("tipo");
  if (((tipo == u"1" && !sessao_.TemDireito(QStringLiteral("vendaretroativoalterar"))) ||
       (tipo == u"0" && !sessao_.TemDireito(QStringLiteral("osretroativoalterar")))) &&
      data.isValid() && data < DateToQDate(AgoraServidor(sessao_.Rede()).Data))
    recusa(QStringLiteral(" você não tem direito a alterar retroativo no ítem !!!"), QStringLiteral("Atenção"),
           QStringLiteral("OK"), QStringLiteral("DbgVendaDetalhe"));
  comissaoUnidadeGravada();
}

void TEstoqueArq::comissaoUnidadeGravada() {
  // A stored item whose commission is its seller's value a unit on the units it
  // holds goes on earning that value a unit on the units it holds at its posting
  // (a new quantity), as a rate goes on earning on the new total. Any other
  // commission (typed, or the product's value changed since) stays as stored.
  ComissaoUnidade.reset();
  const QString vendedor = textoItem("vendedor").trimmed();
  if (vendedor.isEmpty() || numeroItem("comissao") != 0 || numeroItem("vlcomissao") == 0) return;
  const ComissaoDoItem c = ComissaoItemLida(vendedor, textoItem("codigo"),
                                            textoItem("empresa").isEmpty() ? texto("empresa") : textoItem("empresa"));
  if (c.Tipo != ComissaoDoItem::PorUnidade) return;
  ComissaoUnidade = c.Valor;
  if (ComparaNasCasas(comissaoDasUnidades(), numeroItem("vlcomissao"), CasasDinheiro) != 0) ComissaoUnidade.reset();
}

void TEstoqueArq::VendaDetAfterEdit(TDataSet* Dados) {
  tela_.EscreveStatus(QStringLiteral("Alteração"));
  QtdeBaseAnterior = Dados->FieldByName(QStringLiteral("qtde"))->AsFloat() *
                     itensmov::fatorEstoque(Dados->FieldByName(QStringLiteral("qtderelacionada"))->AsFloat());
}

// ---------------------------------------------------------------------------
// Entry by code and by description
// ---------------------------------------------------------------------------

void TEstoqueArq::VendaDetCODIGOSetText(TField* Campo, const QString& Texto) {
  TZQuery& it = Itens();
  if (it.State() != dsInsert) {
    it.Cancel();
    recusa(QStringLiteral(" não é permitido alterar um código digitado !!! exclua o registro e inclua outro."),
           QStringLiteral("Operação Incorreta !!!"), QStringLiteral("OK"), QStringLiteral("DbgVendaDetalhe"));
  }
  // A consignment return takes only the consigned sale's items: the code
  // typed opens their list instead of being looked up.
  if (mov_.Tipo.Texto == QStringLiteral("Devolução Venda Consignada")) {
    tela_.ConsultaItensConsignados();
    return;
  }
  if (Texto.trimmed().isEmpty()) return;
  const QString codigo = MaiusculoSemAspas(Texto.trimmed());
  const QString empresa = texto("empresa");
  TZConnection* rede = sessao_.Rede();
  const estmovdb::LinhaLida p = estmovdb::LeLinha(
      rede,
      QStringLiteral("select codigo,codigofornecedor,descricao,saldo,tipoproduto,ativo,iss,ipi from estoque where "
                     "codigo=:c and empresa=:e"),
      {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), empresa}});
  if (!p.Achou) {
    // A kit's code opens the kit window, but in the entries that take no kit.
    if (estmovdb::LeLinha(rede, QStringLiteral("select recno from kit where kitcodigo=:k and empresa=:e limit 1"),
                          {{QStringLiteral("k"), Texto}, {QStringLiteral("e"), empresa}})
            .Achou) {
      if (itensmov::umDosNomes(mov_.Tipo.Texto, {"Transferência Entrada", "Entrada Interna", "Compra Consignada"}))
        return;
      if (tela_.MontaKit(empresa, texto("Numero"), Texto, texto("maquina"), texto("tipo"))) {
        for (TZQuery* q : {&VendaDet, &OsDet})
          if (q->Active()) q->Cancel();
        releLancamentoKit();
        Abort();
      }
      return;
    }
    recusa(QStringLiteral(" código de produto não existe !!!"), QStringLiteral("Atenção"), QStringLiteral("OK"),
           QStringLiteral("DbgVendaDetalhe"));
  }
  if (p.Texto("ativo") == u"N")
    recusa(QStringLiteral(", produto [") + codigo + QStringLiteral("] inativo. Verifique no cadastro de estoque !!!"),
           QStringLiteral("Atenção"), QStringLiteral("OK"), QStringLiteral("DbgVendaDetalhe"));
  const QString nome = mov_.Tipo.Texto;
  const bool servico = p.Texto("tipoproduto") == QStringLiteral("Serviço");
  const double saldo = p.Numero("saldo");
  const auto iss = [&] {
    const double i = p.Numero("iss");
    return i == 0 ? sessao_.Config.IssPadrao : (i > 0 ? i : 0.0);
  };
  const auto guarda = [&] {
    Campo->SetAsString(codigo);
    it.FieldByName(QStringLiteral("codigofornecedor"))->SetAsString(p.Texto("codigofornecedor"));
    if (servico) it.FieldByName(QStringLiteral("iss"))->SetAsFloat(iss());
    it.FieldByName(QStringLiteral("descricao"))->SetAsString(p.Texto("descricao"));
  };
  if (itensmov::umDosNomes(nome, {"Compra", "Frete / Remessa", "Compra Consignada", "Entrada Interna",
                                  "Transferência Entrada", "Devolução Venda Consignada", "Devolução do Cliente"})) {
    guarda();
    // An entry's product brings its IPI rate (a service has none).
    if (!servico) it.FieldByName(QStringLiteral("ipi"))->SetAsFloat(p.Numero("ipi"));
    return;
  }
  // The code's own balance notice, as the factory code gives it.
  const QString insuficiente =
      QStringLiteral("Produto com Saldo Insuficiente = ") + FloatToStr(saldo) + QStringLiteral(" !!!");
  if (saldo <= 0 && nome == QStringLiteral("Orçamento") && !sessao_.Config.estoquenegativoorcamentomovimento) {
    it.Cancel();
    aviso(insuficiente);
    Abort();
  }
  if (saldo <= 0 && !sessao_.Config.estoquenegativoorcamentomovimento && !sessao_.Config.EstoqueNegativo && !servico &&
      !itensmov::umDosNomes(nome, {"Orçamento", "Pré-Pedido", "Adesão", "Nova Versão", "Pedido para Fornecedor"})) {
    aviso(insuficiente);
    Abort();
  }
  guarda();
}

void TEstoqueArq::VendaDetCODIGOValidate(TField*) {
  TZQuery& it = Itens();
  if (it.State() != dsInsert) {
    it.Cancel();
    recusa(QStringLiteral(", não é possível alterar um ítem já digitado será necessário excluir e depois incluir outra "
                          "vez."),
           QStringLiteral("Operação Incorreta !!!"), QStringLiteral("ERRO"), QStringLiteral("DbgVendaDetalhe"));
  }
  if (!ItemJaLancado) return;
  const estmovdb::LinhaLida ja = estmovdb::LeLinha(
      sessao_.Rede(),
      QStringLiteral("select recno from ") + NomeSqlSeguro(mov_.Tipo.TabelaDetalhe) +
          QStringLiteral(" where tipo<>'R' and numero=:n and empresa=:e and codigo=:c limit 1"),
      {{QStringLiteral("n"), textoItem("numero")},
       {QStringLiteral("e"), textoItem("empresa")},
       {QStringLiteral("c"), textoItem("codigo")}});
  if (ja.Achou &&
      MostraMensagem(sessao_.Apelido() + QStringLiteral(", código [") + textoItem("codigo") +
                         QStringLiteral("] já lançado, deseja lançar outra vez ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) != QStringLiteral("SIM")) {
    it.Cancel();
    tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"));
    Abort();
  }
}

// The description rules: the item filled from its product.
void TEstoqueArq::VendaDetDESCRICAOValidate(TField* Campo) {
  TZQuery& it = Itens();
  if (it.State() != dsInsert) {
    Cancel(&it);
    recusa(QStringLiteral(" não é possível alterar um ítem já digitado será necessário excluir e depois incluir outra "
                          "vez."),
           QStringLiteral("Operação Incorreta !!!"), QStringLiteral("ERRO"), QStringLiteral("DbgVenda"));
  }
  const QString empresa = texto("empresa");
  const QString nome = mov_.Tipo.Texto;
  // By the code when the item has one (two products may share a description).
  const QString codigo = textoItem("codigo");
  const QString colunas = QStringLiteral(
      "select recno,codigo,codigofornecedor,descricao,detalhada,observacao,saldo,minimo,tipoproduto,precocusto,"
      "precovenda,customedio,precocompra,naturezaentrada,natureza,classificacaofiscal,reducaobase,unidade,ipi,"
      "tributaria,tributariasimples,fornecedor from estoque where ");
  const estmovdb::LinhaLida p =
      codigo.isEmpty()
          ? estmovdb::LeLinha(sessao_.Rede(), colunas + QStringLiteral("descricao=:d and empresa=:e limit 1"),
                              {{QStringLiteral("d"), Campo->AsString()}, {QStringLiteral("e"), empresa}})
          : estmovdb::LeLinha(sessao_.Rede(), colunas + QStringLiteral("codigo=:c and empresa=:e limit 1"),
                              {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), empresa}});
  if (!p.Achou) {
    it.Cancel();
    recusa(QStringLiteral(" produto [") + Campo->AsString() + u' ' + empresa + QStringLiteral("] não encontrado !!!"),
           QStringLiteral("Atenção"), QStringLiteral("OK"), QStringLiteral("DbgVendaDetalhe"));
  }
  if (!p.Texto("observacao").trimmed().isEmpty())
    MostraMensagem(p.Texto("observacao"), QStringLiteral("Informativo"), QStringLiteral("OK"), 0, clRed, 0, 0);
  const auto define = [&](const char* c, const QVariant& v) { it.FieldByName(QString::fromLatin1(c))->SetValue(v); };
  // A consigned sale's item keeps what its factory code brought.
  if (nome == QStringLiteral("Devolução Venda Consignada")) {
    it.FieldByName(QStringLiteral("vendedor"))->SetAsString(VendedorUltimoItem);
    precoUltimaVenda(p.Numero("precovenda"));
    return;
  }
  if (codigo.isEmpty()) {
    define("codigo", p.Texto("codigo"));
    if (!ItemPorCodigoFabrica) define("codigofornecedor", p.Texto("codigofornecedor"));
  } else if (textoItem("codigofornecedor").trimmed().isEmpty() && !ItemPorCodigoFabrica) {
    define("codigofornecedor", p.Texto("codigofornecedor"));
  }
  // The shop's sale price column, as its till starts with it.
  const QString coluna = TipoPrecoVendaDaLoja(sessao_.Base.Config.TipoPrecoAplicar,
                                              sessao_.Base.Config.ConfigLocalAtiva(QStringLiteral("balcaoprecotodos")));
  // The related unit, chosen once per item.
  if (sessao_.Config.UnidadeRelacionada && UnidadeEscolhida.Recno != p.Texto("recno"))
    UnidadeEscolhida = EscolheUnidade(p.Texto("recno"), QString(), colunaPrecoItem(), empresa);
  const bool relacionada = !UnidadeEscolhida.Recno.isEmpty() && UnidadeEscolhida.Recno == p.Texto("recno");
  const bool servico = p.Texto("tipoproduto") == QStringLiteral("Serviço");
  const double saldo = p.Numero("saldo");
  const QString cliente = texto("cliente");
  double preco = 0;
  bool doProduto = true;  // the price is the register's, of one of the product's units
  if (!itensmov::tipoDeEntrada(nome)) {
    const QString insuficiente =
        QStringLiteral(" produto com saldo insuficiente = ") + FloatToStr(saldo) + QStringLiteral(" !!!");
    if ((saldo <= 0 && nome == QStringLiteral("Orçamento") && !sessao_.Config.estoquenegativoorcamentomovimento) ||
        (saldo <= 0 && !sessao_.Config.EstoqueNegativo && !servico && !itensmov::tipoSemSaldo(nome))) {
      it.Cancel();
      recusa(insuficiente, QStringLiteral("Atenção"), QStringLiteral("OK"), QStringLiteral("DbgVendaDetalhe"));
    }
    if (saldo > 0 && p.Numero("minimo") > saldo && sessao_.Config.EstoqueAvisoAbaixoMinimo && !servico)
      aviso(sessao_.Apelido() + QStringLiteral(" produto com saldo [") + FloatToStr(saldo) +
            QStringLiteral("] abaixo do mínimo definido [") + FloatToStr(p.Numero("minimo")) +
            QStringLiteral("] !!!"));
    const double dolar = sessao_.Base.Config.DolarDia;
    if (itensmov::umDosNomes(nome, {"Saída Interna", "Perdas", "Transferência Saída"})) {
      if (sessao_.Config.saidainternaprecocusto) preco = TruncaDuasCasas(p.Numero("precocusto"));
      else if (sessao_.Config.saidainternaprecovenda) preco = TruncaDuasCasas(p.Numero("precovenda"));
      else {
        preco = PrecoVendaItem(cliente, p.Texto("codigo"), empresa, p.Numero("precovenda") * (dolar > 1 ? dolar : 1),
                               coluna);
        if (preco == 0)
          preco = p.Numero("customedio") > 0   ? TruncaDuasCasas(p.Numero("customedio"))
                  : p.Numero("precocompra") > 0 ? TruncaDuasCasas(p.Numero("precocompra"))
                                                : p.Numero("precovenda");
      }
    } else if (dolar > 1) {
      preco = PrecoVendaItem(cliente, p.Texto("codigo"), empresa, p.Numero("precovenda") * dolar, coluna);
    } else {
      preco = DefinePrecoItem(p.Texto("precovenda"), cliente, p.Texto("codigo"), empresa, coluna);
    }
    define("classificacaofiscal", p.Texto("classificacaofiscal"));
  } else if (nome == QStringLiteral("Devolução do Cliente")) {
    preco = PrecoVendaItem(cliente, p.Texto("codigo"), empresa, p.Numero("precovenda"), coluna);
  } else if (itensmov::umDosNomes(nome, {"Compra Consignada", "Devolução Venda Consignada"})) {
    preco = numeroItem("precovenda");
    doProduto = false;
  } else {
    preco = p.Numero("precocompra");
    if (nome == QStringLiteral("Compra")) define("classificacaofiscal", p.Texto("classificacaofiscal"));
  }
  define("precovenda", preco);
  if (textoItem("codigo").isEmpty()) define("codigo", p.Texto("codigo"));
  // The detailed description: the related unit's or the product's, with the
  // factory code or the supplier when the options ask.
  const QString base = relacionada && !UnidadeEscolhida.Detalhada.trimmed().isEmpty()
                           ? UnidadeEscolhida.Detalhada.trimmed()
                           : p.Texto("detalhada").trimmed();
  QString detalhada = base;
  if (!textoItem("codigofornecedor").trimmed().isEmpty() && sessao_.Config.NotaFiscalCodigoBarra)
    detalhada = base + QStringLiteral(" (") + textoItem("codigofornecedor") + u')';
  if (sessao_.Config.incluirfornecedorvenda) detalhada = base + QStringLiteral(" (") + p.Texto("fornecedor") + u')';
  define("detalhada", detalhada.isEmpty() ? p.Texto("descricao") : detalhada);
  if (itensmov::umDosNomes(nome, {"Compra", "Pedido para Fornecedor", "Entrada Interna"}))
    define("natureza", p.Texto("naturezaentrada"));
  else if (!itensmov::umDosNomes(nome, {"Devolução para Fornecedor", "Devolução do Cliente"}))
    define("natureza", p.Texto("natureza"));
  define("reducaobase", p.Numero("reducaobase"));
  define("unidade", relacionada && !UnidadeEscolhida.Unidade.isEmpty() ? UnidadeEscolhida.Unidade : p.Texto("unidade"));
  if (relacionada) {
    define("qtderelacionada", UnidadeEscolhida.QtdeRelacionada);
    // A unit without a price of its own takes the product's price for the
    // product's units it holds.
    if (UnidadeEscolhida.Preco > 0) define("precovenda", UnidadeEscolhida.Preco);
    else if (doProduto)
      define("precovenda", PrecoDaUnidadeRelacionada(0, preco, UnidadeEscolhida.QtdeRelacionada));
  }
  const bool simples =
      estmovdb::LeLinha(sessao_.Rede(), QStringLiteral("select empresasimplesnacional s from empresa where descricao=:e"),
                        {{QStringLiteral("e"), textoItem("empresa")}})
          .Texto("s") == u"T";
  define("sittrib", simples && !p.Texto("tributariasimples").trimmed().isEmpty() ? p.Texto("tributariasimples")
                                                                                 : p.Texto("tributaria"));
  if (mov_.Tipo.CodigoTipo == u"2" || mov_.Tipo.CodigoTipo == u"9") define("ipi", p.Numero("ipi"));
  define("qtde", 0.0);
  if (!ItemPorCodigoFabrica && p.Texto("codigofornecedor").trimmed().isEmpty()) define("codigofornecedor", QString());
  // The ICMS of the product for the customer, when the grid shows it.
  const auto mostra = [&](const char* c) {
    const TField* f = it.FindField(QString::fromLatin1(c));
    return f && f->Visible();
  };
  if (mostra("icms") || mostra("icmssubstituicao")) {
    const IcmsItem v = ValoresIcmsItem(empresa, textoItem("codigo"), cliente, nome, true);
    const auto icms = [&](const char* c, std::optional<double> v) {
      if (TField* f = it.FindField(QString::fromLatin1(c))) v ? f->SetAsFloat(*v) : f->Clear();
    };
    icms("icmssubstituicao", v.IcmsSubstituicao);
    icms("icms", v.Icms);
    icms("mva", v.Mva);
    icms("reducaobase", v.ReducaoBase);
    if (!itensmov::tipoSemSaldo(nome)) icms("lucropresumido", v.LucroPresumido);
  }
  modbcstDoItem();
  recalculaTotalItem();
  tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"), QStringLiteral("unidade"));
  it.FieldByName(QStringLiteral("vendedor"))->SetAsString(VendedorUltimoItem);
  precoUltimaVenda(p.Numero("precovenda"));
}

// The substitution base modality of the item's tax code, when it has none.
void TEstoqueArq::modbcstDoItem() {
  TField* mod = Itens().FindField(QStringLiteral("modbcst"));
  const QString sittrib = textoItem("sittrib").trimmed();
  if (!mod || sittrib.isEmpty() || !mod->AsString().trimmed().isEmpty()) return;
  mod->SetAsString(ModBcStItem(textoItem("empresa").isEmpty() ? texto("empresa") : textoItem("empresa"), sittrib));
}

// The customer's last price of the product, offered when it differs: a line
// removed or given back in an exchange sold nothing at its price.
void TEstoqueArq::precoUltimaVenda(double PrecoProduto) {
  if (!sessao_.Config.ultimoprecovenda ||
      itensmov::umDosNomes(mov_.Tipo.Texto, {"Devolução do Cliente", "Frete / Remessa", "Compra", "Compra Consignada",
                                             "Entrada Interna", "Transferência Entrada", "Devolução Venda Consignada",
                                             "Devolução para Fornecedor", "Pedido para Fornecedor"}))
    return;
  const QString cliente = texto("cliente"), codigo = textoItem("codigo");
  const estmovdb::LinhaLida ultima = estmovdb::LeLinha(
      sessao_.Rede(),
      QStringLiteral("select d.precovenda,d.qtderelacionada from venda v inner join vendadet d on "
                     "v.empresa=d.empresa and v.numero=d.numero where v.cliente=:c and d.codigo=:p and "
                     "coalesce(d.tipo,'') not in ('R','X') and locate('[Troca]',coalesce(d.detalhada,''))=0 "
                     "order by v.data desc, d.recno desc limit 1"),
      {{QStringLiteral("c"), cliente}, {QStringLiteral("p"), codigo}});
  // The last line's price for the units this line holds: a box of 12 sold at
  // 216 is 18 for a unit.
  const double deLa = itensmov::fatorEstoque(ultima.Numero("qtderelacionada")),
               daqui = itensmov::fatorEstoque(numeroItem("qtderelacionada"));
  const double preco = deLa == daqui ? ultima.Numero("precovenda")
                                     : ArredondaDuasCasas(ultima.Numero("precovenda") / deLa * daqui);
  const bool escolhida = !UnidadeEscolhida.Recno.isEmpty() && UnidadeEscolhida.Preco > 0;
  if (preco <= 0 || preco == PrecoProduto || escolhida) return;
  if (MostraMensagem(sessao_.Apelido() + QStringLiteral(", o último preço de Venda para ") + cliente +
                         QStringLiteral(" foi ") + FormatFloat(QStringLiteral("#,##0.00"), preco) +
                         QStringLiteral(" deseja usar este ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) == QStringLiteral("SIM")) {
    Itens().FieldByName(QStringLiteral("precovenda"))->SetAsFloat(preco);
    recalculaTotalItem();
  }
}

void TEstoqueArq::VendaDetUNIDADESetText(TField* Campo, const QString& Texto) {
  if (Itens().State() == dsInsert) {
    Campo->SetAsString(Texto.toUpper());
    return;
  }
  aviso(sessao_.Apelido() + QStringLiteral(" não é permitido alterar a unidade depois do registro ter sido gravado. "
                                           "Exclua e Inclua outra Vez !!!"));
}

// ---------------------------------------------------------------------------
// Quantity, price, discount, surcharge, total and IPI
// ---------------------------------------------------------------------------

double TEstoqueArq::numeroDigitadoItem(TField* Campo, const QString& Texto, const LimitesNumero& Limites) {
  const QString t = Texto.trimmed();
  if (t.isEmpty()) return 0;
  const NumeroDigitado n = LeNumeroDigitado(t, Limites);
  if (!n.Valido) {
    aviso(TextoNumeroRecusado(sessao_.Apelido(), Campo->DisplayLabel(), n));
    Abort();
  }
  return n.Valor;
}

void TEstoqueArq::VendaDetQTDESetText(TField* Campo, const QString& Texto) {
  TZQuery& it = Itens();
  QString t = Texto.trimmed();
  if (t.startsWith(u',')) t.prepend(u'0');
  const double qtde = numeroDigitadoItem(Campo, t, {4, 999999999.99, true});
  if (qtde <= 0) {
    recalculaTotalItem();
    return;
  }
  const QString nome = mov_.Tipo.Texto;
  // The discount a consigned line took from each of its units, in the return
  // line's units: the units given back take it back with them (the return's
  // discount is its whole line's: 3 of 2,00 off each are 6,00).
  std::optional<double> descontoConsignado;
  const auto totalDevolvido = [&](double Qtde) {
    if (descontoConsignado)
      it.FieldByName(QStringLiteral("vldesconto"))->SetAsFloat(double(DinheiroVezes(Currency(*descontoConsignado), Qtde)));
    recalculaTotalItem();
  };
  // A consignment return gives back at most what its item of the consigned
  // sale (whose recno the item keeps) took away.
  if (nome == QStringLiteral("Devolução Venda Consignada")) {
    // In the return line's units: 2 boxes of 12 consigned are 24 units back.
    const estmovdb::LinhaLida c = estmovdb::LeLinha(
        sessao_.Rede(), QStringLiteral("select qtde,qtderelacionada,vldesconto,tipo from vendadet where recno=:r"),
        {{QStringLiteral("r"), textoItem("classificacaofiscal").toLongLong()}});
    const double porUnidade = itensmov::fatorEstoque(numeroItem("qtderelacionada")) /
                              itensmov::fatorEstoque(c.Numero("qtderelacionada"));
    if (c.Achou && itensmov::descontoDeCadaUnidade(c.Texto("tipo")))
      descontoConsignado = c.Numero("vldesconto") * porUnidade;
    // At the quantity's places, as the field keeps it and the user reads it
    // (20 units are 1,6667 box of 12).
    const double consignada = NasCasas(c.Numero("qtde") / porUnidade, CasasQuantidade);
    if (ComparaNasCasas(consignada, qtde, CasasQuantidade) < 0) {
      aviso(sessao_.Apelido() + QStringLiteral(", quantidade Devolvida maior que a Quantidade Consignada=") +
            FloatToStr(consignada) + QStringLiteral(" !!!"));
      Campo->SetAsFloat(consignada);
      totalDevolvido(consignada);
      return;
    }
  }
  const double atual = Campo->AsFloat();
  const bool inserindo = it.State() == dsInsert;
  const ConfiguracaoMovimento& c = sessao_.Config;
  // The balance of the line's stock company (another company's, when the line
  // takes its goods from there), as its posting moves and checks it.
  const QString empresa = itensmov::empresaDoEstoque(textoItem("empresabaixa"), textoItem("empresa")),
                codigo = textoItem("codigo");
  // The balance counts stocked units: a line of 2 boxes of 12 moves 24.
  const double relacao = itensmov::fatorEstoque(numeroItem("qtderelacionada"));
  const double base = qtde * relacao, baseAtual = atual * relacao;
  if (!c.EstoqueNegativo && itensmov::naLista(texto("tipo"), "247BF") && atual > qtde &&
      !TestaSaldoNegativo(empresa, codigo, baseAtual - base)) {
    it.Cancel();
    tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"));
    Abort();
  }
  const estmovdb::LinhaLida p = estmovdb::LeLinha(
      sessao_.Rede(),
      QStringLiteral("select saldo,minimo,precovenda,precopromocao,tipoproduto from estoque where codigo=:c and "
                     "empresa=:e"),
      {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), empresa}});
  if (p.Achou) {
    const double saldo = p.Numero("saldo");
    const bool servico = p.Texto("tipoproduto") == QStringLiteral("Serviço");
    const bool entrada = itensmov::umDosNomes(nome, {"Compra", "Frete / Remessa", "Compra Consignada",
                                                     "Pedido para Fornecedor", "Entrada Interna", "Transferência Entrada",
                                                     "Devolução Venda Consignada", "Cancelada", "Devolução do Cliente"});
    if (entrada || servico) {
      // What the entry leaves in stock, with the prices the shop sells it by;
      // the balances told are on the places quantities keep.
      if (inserindo && !servico && nome != QStringLiteral("Frete / Remessa") && c.EstoqueAvisoSaldo) {
        QString t = sessao_.Apelido() + QStringLiteral(", saldo ficará = ") +
                    FloatToStr(TruncaCasas(saldo + base, CasasQuantidade)) + QStringLiteral("  (Preço de Venda: ") +
                    FormatFloat(QStringLiteral("#,##0.00"), p.Numero("precovenda"));
        if (p.Numero("precopromocao") > 0)
          t += QStringLiteral("   Promoção: ") + FormatFloat(QStringLiteral("#,##0.00"), p.Numero("precopromocao"));
        aviso(t + u')');
      }
    } else {
      if (saldo > 0 && p.Numero("minimo") > saldo && c.EstoqueAvisoAbaixoMinimo)
        aviso(sessao_.Apelido() + QStringLiteral(", produto com saldo [") + FloatToStr(saldo) +
              QStringLiteral("] abaixo do mínimo definido [") + FloatToStr(p.Numero("minimo")) +
              QStringLiteral("] !!!"));
      if (saldo <= 0 && nome == QStringLiteral("Orçamento") && !c.estoquenegativoorcamentomovimento) {
        it.Cancel();
        recusa(QStringLiteral(", produto com Saldo Insuficiente = ") + FloatToStr(saldo) + QStringLiteral(" !!!"));
      }
      if (!c.EstoqueNegativo && nome != QStringLiteral("Frete / Remessa")) {
        if (saldo == 0 && !itensmov::tipoSemSaldo(nome) && atual < qtde)
          recusa(QStringLiteral(", produto com saldo zerado !!!"), QStringLiteral("Atenção"), QStringLiteral("OK"),
                 QString());
        // What the line held in stocked units when its edit began.
        const double antes = (!inserindo && QtdeAnterior > 0) ? QtdeBaseAnterior : baseAtual;
        // On the places quantities keep: cut to two, 1,005 kg passed a balance
        // of 1 kg and left it below zero.
        const double precisa = TruncaCasas(base - antes, CasasQuantidade);
        if (!itensmov::tipoSemSaldo(nome) &&
            (ComparaNasCasas(saldo, precisa, CasasQuantidade) < 0 ||
             (inserindo && ComparaNasCasas(saldo, TruncaCasas(base, CasasQuantidade), CasasQuantidade) < 0)))
          recusa(QStringLiteral(", saldo de estoque insuficiente. Disponível apenas: ") + FloatToStr(saldo),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), QString());
      }
      if (inserindo && c.EstoqueAvisoSaldo)
        aviso(sessao_.Apelido() + QStringLiteral(", saldo do produto ficará = ") +
              FloatToStr(TruncaCasas(saldo - base, CasasQuantidade)) + QStringLiteral("  (Preço de Venda: ") +
              itensmov::numeroTexto(p.Numero("precovenda")) + u')');
      // A negative balance allowed: an item raised past the stock is told so,
      // on the places quantities keep (cut to two, 0,5 kg raised by 0,505 kg
      // went to -0,005 with no notice, and -99,875 was told as -99,87).
      else if (!inserindo && c.EstoqueAvisoSaldo && c.EstoqueNegativo && nome != QStringLiteral("Frete / Remessa") &&
               ComparaNasCasas(saldo, base - baseAtual, CasasQuantidade) < 0)
        aviso(sessao_.Apelido() + QStringLiteral(", saldo do produto ficará negativo = ") +
              FloatToStr(TruncaCasas(saldo - (base - baseAtual), CasasQuantidade)));
    }
  }
  Campo->SetAsFloat(qtde);
  totalDevolvido(qtde);
}

void TEstoqueArq::TotalProduto(TField* Campo, const QString& Texto) {
  const NumeroDigitado n = LeNumeroDigitado(Texto.trimmed().isEmpty() ? QStringLiteral("0") : Texto.trimmed(), {4});
  if (!n.Valido) {
    aviso(TextoNumeroRecusado(sessao_.Apelido(), QStringLiteral("Preço"), n));
    Abort();
  }
  precoDoItem(Campo, n.Valor);
}

void TEstoqueArq::precoDoItem(TField* Campo, double Preco) {
  Campo->SetAsFloat(Preco);
  const double qtde = numeroItem("qtde");
  Itens().FieldByName(QStringLiteral("vldesconto"))
      ->SetAsFloat(Preco * numeroItem("desconto") * unidadesDoDesconto() / 100);
  Itens().FieldByName(QStringLiteral("vlacrescimo"))->SetAsFloat(Preco * numeroItem("acrescimo") * qtde / 100);
  recalculaTotalItem();
}

void TEstoqueArq::VendaDetDESCONTOSetText(TField* Campo, const QString& Texto) {
  TZQuery& it = Itens();
  const double digitado = numeroDigitadoItem(Campo, Texto, {2, 999999999.99, true});
  it.FieldByName(QStringLiteral("vldesconto"))->SetAsFloat(0);
  if (digitado < 0 || digitado > 100) return;
  const double qtde = numeroItem("qtde"), preco = numeroItem("precovenda");
  double percentual = digitado;
  if (itensmov::tipoDeDesconto(mov_.Tipo.Texto) && percentual > 0)
    percentual = LiberaDesconto(sessao_.Base, texto("cliente"), texto("Numero"), textoItem("empresa"), percentual, 0,
                                preco, qtde, textoItem("codigo"));
  Campo->SetAsFloat(percentual);
  // The share of what the value is taken from: the whole item, or each unit
  // where the type takes it from each unit (10 % of a consigned 10,00 is 1,00
  // a unit; 5 units are 45,00, not 5,00 off each unit).
  SomaDinheiroVezes desconto;
  desconto.Soma(Currency(preco), unidadesDoDesconto() * percentual / 100);
  const double valor = arredondaItem(desconto);
  it.FieldByName(QStringLiteral("vldesconto"))->SetAsFloat(valor);
  if (itensmov::umDosNomes(mov_.Tipo.Texto, {"Venda Consignada", "Locação"})) recalculaTotalItem();
  else it.FieldByName(QStringLiteral("total"))->SetAsFloat(totalDoItem(preco, qtde, valor, numeroItem("vlacrescimo")));
}

void TEstoqueArq::VendaDetVLDESCONTOSetText(TField* Campo, const QString& Texto) {
  TZQuery& it = Itens();
  double valor = numeroDigitadoItem(Campo, Texto, {2, 999999999.99, true});
  it.FieldByName(QStringLiteral("desconto"))->SetAsFloat(0);
  // The value is of the whole item, or of each unit in a consigned sale or a
  // rental: it may not pass what it is taken from.
  const double qtde = unidadesDoDesconto(), preco = numeroItem("precovenda");
  if (valor < 0) {
    aviso(sessao_.Apelido() + QStringLiteral(" desconto não pode ser negativo. Tecle (Enter) !!!"),
          QStringLiteral("Liberação de Desconto !!!"));
    valor = 0;
  } else if (ComparaNasCasas(valor, qtde * preco, CasasPreco) > 0) {  // on the price's places: 3 x 0,30 is 0,90
    aviso(sessao_.Apelido() + QStringLiteral(" desconto não pode ser maior que o total. Tecle (Enter) !!!"),
          QStringLiteral("Liberação de Desconto !!!"));
    valor = 0;
  }
  if (itensmov::tipoDeDesconto(mov_.Tipo.Texto) && valor > 0)
    valor = LiberaDesconto(sessao_.Base, texto("cliente"), texto("Numero"), textoItem("empresa"), 0, valor, preco, qtde,
                           textoItem("codigo"));
  Campo->SetAsFloat(valor);
  // The percentage of the value applied: a refused or unreleased value leaves
  // none, which a later price retype would otherwise turn into a discount (or,
  // from a negative one, a surcharge).
  it.FieldByName(QStringLiteral("desconto"))
      ->SetAsFloat(preco > 0 && qtde > 0 ? ArredondaDuasCasas(valor * 100 / (preco * qtde)) : 0);
  recalculaTotalItem();
}

void TEstoqueArq::VendaDetACRESCIMOSetText(TField* Campo, const QString& Texto) {
  const double acrescimo = numeroDigitadoItem(Campo, Texto, {2, 999999999.99, true});
  if (acrescimo < 0) return;
  Campo->SetAsFloat(acrescimo);
  recalculaTotalItem();
}

void TEstoqueArq::TotalInvertido(TField* Campo, const QString& Texto) {
  const NumeroDigitado n = LeNumeroDigitado(Texto.trimmed().isEmpty() ? QStringLiteral("0") : Texto.trimmed());
  if (!n.Valido) {
    aviso(TextoNumeroRecusado(sessao_.Apelido(), QStringLiteral("Total"), n));
    Abort();
  }
  const double qtde = numeroItem("qtde");
  if (qtde <= 0) {
    Campo->Clear();
    recusa(QStringLiteral(" é necessário definir a Quantidade Primeiro !!!"), QStringLiteral("Atenção"),
           QStringLiteral("OK"), QStringLiteral("DbgVendaDetalhe"), QStringLiteral("QTDE"));
  }
  TotalDigitado = true;
  Itens().FieldByName(QStringLiteral("precovenda"))->SetAsFloat(std::round(n.Valor / qtde * 10000) / 10000);
  Campo->SetAsFloat(n.Valor);
  tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"), QStringLiteral("PRECOVENDA"));
}

void TEstoqueArq::VendaDetIPISetText(TField* Campo, const QString& Texto) {
  TZQuery& it = Itens();
  const double taxa = numeroDigitadoItem(Campo, Texto, {2, 999999999.99, true});
  if (taxa <= 0 || taxa > 100) {
    Campo->SetAsFloat(0);
    it.FieldByName(QStringLiteral("vlipi"))->SetAsFloat(0);
    return;
  }
  double base = numeroItem("total") + numeroItem("valorimportacao");
  if (ConfigRedeAtiva(QStringLiteral("nfebasecalculocomfrete"), textoItem("empresa"), sessao_.Rede()))
    base += numeroItem("valorfrete");
  // The exact product taken once to the cent: 10 % of 10,05 is 1,01 rounded.
  SomaDinheiroVezes ipi;
  ipi.Soma(Currency(base), taxa / 100);
  it.FieldByName(QStringLiteral("vlipi"))->SetAsFloat(arredondaItem(ipi));
  Campo->SetAsFloat(taxa);
}

void TEstoqueArq::VendaDetVLIPISetText(TField* Campo, const QString& Texto) {
  const double digitado = numeroDigitadoItem(Campo, Texto, {2, 999999999.99, true});
  double valor = 0;
  if (numeroItem("total") > 0) {
    valor = digitado <= 0 ? 0 : arredondaItem(digitado);
    double base = numeroItem("total") + numeroItem("valorimportacao");
    if (ConfigRedeAtiva(QStringLiteral("nfebasecalculocomfrete"), textoItem("empresa"), sessao_.Rede()))
      base += numeroItem("valorfrete");
    if (base > 0) Itens().FieldByName(QStringLiteral("ipi"))->SetAsFloat(valor / base * 100);
  }
  Campo->SetAsFloat(valor);
}

bool TEstoqueArq::TestaCFOP() {
  TField* natureza = Venda.FieldByName(QStringLiteral("natureza"));
  if (!natureza->Visible() || !sessao_.Config.cfopobrigatorio || !natureza->AsString().trimmed().isEmpty())
    return true;
  recusa(QStringLiteral(" a natureza não pode ficar em branco, você pode definir na configuração se esse campo deve "
                        "ser obrigatório !!!"),
         QStringLiteral("Atenção"), QStringLiteral("ERRO"), QStringLiteral("DbgVenda"), QStringLiteral("natureza"));
  return false;
}

// ---------------------------------------------------------------------------
// The posting
// ---------------------------------------------------------------------------

namespace {
// Items of the document stored by another workstation since the checks on
// their sum passed: found under the header's lock, the posting is undone and
// the checks are made again on Outros, the other items' sum as stored now.
struct EOutrosItensMudaram {
  double Outros;
};
}  // namespace

// The total of the document's other items that count (not the one in edit), read under
// their locks inside a posting (Trava), where the snapshot may be older. The
// lines of its company and those written without one are read apart, each by
// the index of the document's lines: both in one locking read take the whole
// table, holding every line of every document, so another till's sale of any
// document would wait for this posting.
double TEstoqueArq::somaOutrosItens(bool Trava) {
  double soma = 0;
  for (const bool daEmpresa : {true, false}) {
    ParametrosSql parametros{{QStringLiteral("n"), texto("Numero")},
                             {QStringLiteral("r"), Itens().FieldByName(QStringLiteral("recno"))->AsLargeInt()}};
    if (daEmpresa) parametros.append({QStringLiteral("e"), texto("empresa")});
    soma += estmovdb::LeLinha(sessao_.Rede(),
                              QStringLiteral("select coalesce(sum(total),0) s from ") +
                                  NomeSqlSeguro(mov_.Tipo.TabelaDetalhe) + QStringLiteral(" where ") +
                                  QLatin1String(estmovdb::kLinhaQueConta) + QStringLiteral(" and numero=:n and ") +
                                  (daEmpresa ? QStringLiteral("empresa=:e") : QStringLiteral("empresa is null")) +
                                  QStringLiteral(" and recno<>:r") + (Trava ? QStringLiteral(" for update") : QString()),
                              parametros)
                .Numero("s");
  }
  return soma;
}

// The customer over the credit limit with the document's other items and
// this one: told (by the screen), the item refused.
void TEstoqueArq::recusaAcimaDoCredito(double Outros) {
  if (tela_.LimiteCredito(texto("cliente"), texto("empresa"), Currency(Outros + numeroItem("total")))) return;
  // Both pending changes go: the item's and the header's.
  Itens().Cancel();
  if (Venda.State() == dsEdit) Venda.Cancel();
  tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"));
  Abort();
}

// A return over its share of the customer's last sale: told, the item refused.
void TEstoqueArq::recusaDevolucaoAcima(const GravacaoItem& G, double Soma) {
  // On the cent: 30 % of 33,30 is 9,99, not 9,989999999999998.
  if (!G.LimiteDevolucao || ComparaNasCasas(*G.LimiteDevolucao, Soma, CasasDinheiro) >= 0) return;
  MostraMensagem(sessao_.Apelido() + QStringLiteral(" o total da Devolução não pode exceder ") +
                     FloatToStr(sessao_.Config.percentualdevolucaoconsignacao) +
                     QStringLiteral(" % da última venda ") + G.VendaDevolucao + QStringLiteral(" R$ ") +
                     FormatFloat(QStringLiteral("#,##0.00"), G.TotalVendaDevolucao),
                 QStringLiteral("Atenção !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
  Cancel(&Venda);
  tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"));
  Abort();
}

// The item was not stored: the serials launched for it in its posting go back
// on hand, and the user is told of any that could not.
void TEstoqueArq::devolveSeriais(GravacaoItem& G) { devolveSeriais(G.DesfazSeriais); }

void TEstoqueArq::devolveSeriais(std::function<QStringList()>& Desfaz) {
  if (!Desfaz) return;
  const std::function<QStringList()> desfaz = std::move(Desfaz);
  Desfaz = nullptr;
  QString falha;
  try {
    falha = desfaz().join(QStringLiteral("\r\n"));
  } catch (const std::exception& e) {
    falha = QString::fromUtf8(e.what());
  }
  if (!falha.isEmpty())
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", o ítem não foi gravado e os números de série lançados para ele "
                                                     "não voltaram ao estoque: ") +
                       falha,
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
}

void TEstoqueArq::VendaDetBeforePost(TDataSet* Dados) {
  if (mov_.Historico) {
    MostraMensagem(QStringLiteral("Não é Permitido alterar Histórico !!!"), QStringLiteral("Operação Incorreta !!!"),
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    Dados->Cancel();
    Abort();
  }
  const bool inclusao = Dados->State() == dsInsert;
  GravacaoItem g;
  // What another workstation stored meanwhile in the columns this edit left
  // alone (a price, a seller) comes into the item first: its total, its stock
  // and its lots are then computed on the row as it will be stored.
  if (!inclusao) g.Incorporados = estmovdb::IncorporaDoGravado(sessao_.Rede(), NomeSqlSeguro(mov_.Tipo.TabelaDetalhe), *Dados);
  // A seller or a commission another workstation stored meanwhile is the
  // item's commission now: the value a unit read when the edit began is not.
  for (const char* c : {"vendedor", "comissao", "vlcomissao"})
    if (g.Incorporados.contains(QString::fromLatin1(c))) ComissaoUnidade.reset();
  try {
    validaItem(inclusao, g);
  } catch (...) {
    devolveSeriais(g);
    throw;
  }
  qint64 recno = 0;
  try {
    for (bool gravou = false; !gravou;) {
      try {
        ExecutaLancamento(
            [&] {
              g.Avisos.clear();
              g.KitProducao = false;
              gravaItem(inclusao, recno, g);
            },
            sessao_.Rede());
        gravou = true;
      } catch (const EOutrosItensMudaram& e) {
        // Undone: the checks again on the items as stored now (told and
        // refused over them, else posted again on them).
        recusaDevolucaoAcima(g, e.Outros + numeroItem("total"));
        if (g.OutrosNoCredito) {
          recusaAcimaDoCredito(e.Outros);
          g.OutrosNoCredito = e.Outros;
        }
      }
    }
  } catch (const EAbort&) {
    devolveSeriais(g);
    throw;
  } catch (const EPagoNaEdicao& e) {
    devolveSeriais(g);
    MostraMensagem(e.mensagem(), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    Debitos(tela_.CampoOrdemFinanceiro());
    tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"));
    Abort();
  } catch (const std::exception& e) {
    devolveSeriais(g);
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", o ítem não foi gravado, nada foi alterado: ") +
                       QString::fromUtf8(e.what()),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"));
    Abort();
  }
  // Stored: the serials launched for it are its own.
  seriaisDoItemNovo_ = nullptr;
  aposGravarItem(recno, g);
}

// The checks in their order and the computed values: a refusal aborts with
// nothing written.
void TEstoqueArq::validaItem(bool Inclusao, GravacaoItem& G) {
  TZQuery& it = Itens();
  TZConnection* rede = sessao_.Rede();
  const QString codigoTipo = texto("tipo");
  const QString nome = mov_.Tipo.Texto;
  const auto refusa = [&](const QString& Texto, const char* Coluna, const QString& Titulo = QStringLiteral(
                                                                        "Operação Incorreta !!!"),
                          const QString& Tipo = QStringLiteral("OK")) {
    recusa(Texto, Titulo, Tipo, QStringLiteral("DbgVendaDetalhe"), QString::fromLatin1(Coluna));
  };
  const QString codigo = textoItem("codigo");
  if (codigo.isEmpty()) refusa(QStringLiteral(" código do Produto não pode Ficar em Branco !!!"), "Codigo");
  const estmovdb::LinhaLida p = estmovdb::LeLinha(
      rede,
      QStringLiteral("select recno,saldo,unidade,precominimo,detalhada,cobraricmssubstituicao from estoque where "
                     "codigo=:c and empresa=:e"),
      {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), texto("empresa")}});
  if (!p.Achou) refusa(QStringLiteral(" código de Produto não Existe !!!"), "Codigo");
  // Each register row a check finds, read again in the posting: the product's
  // and the batch's rows are written there, so they are taken for update at
  // once (two postings sharing one would otherwise both hold it shared and
  // wait on each other); the others are only read, under a share lock.
  const auto conferido = [&](const QString& Sql, const ParametrosSql& Parametros, const QString& Recusa) {
    G.Cadastros.append({Sql, Parametros, Recusa});
  };
  conferido(QStringLiteral("select recno from estoque where recno=:r for update"), {{QStringLiteral("r"), p.Valor("recno")}},
            sessao_.Apelido() + QStringLiteral(" código de Produto não Existe !!!"));
  const ConfiguracaoMovimento& cfg = sessao_.Config;
  const TField* vendedor = it.FindField(QStringLiteral("vendedor"));
  if (codigoTipo == u"0" && cfg.petcomissionadoexige && vendedor && vendedor->Visible() &&
      vendedor->AsString().trimmed().isEmpty())
    refusa(QStringLiteral(" comissionado configurado como obrigatório !!!"), "vendedor", QStringLiteral("atenção !!!"));
  if (textoItem("descricao").isEmpty())
    refusa(QStringLiteral(" descrição do Produto não pode ficar em branco !!!"), "Descricao");
  const QString empresaItem = textoItem("empresa");
  // An item lowered below the serials launched for it would leave them sold
  // (or bought) under a line that no longer has them.
  if (!Inclusao && ComparaNasCasas(numeroItem("qtde"), it.FieldByName(QStringLiteral("qtde"))->OldValue().toDouble(),
                                   CasasQuantidade) < 0) {
    const QString r =
        RecusaQtdeAbaixoDosSeriais(numeroItem("qtde"), SeriaisLancadosDoItem(rede, itemDosSeriais(), false),
                                   SeriaisDasOutrasLinhasDoItem(rede, itemDosSeriais()));
    if (!r.isEmpty()) refusa(r, "qtde", QStringLiteral("Atenção"));
  }
  // Serial numbers bought must be given for the item (the window first).
  if (cfg.obrigatoriolancarserial && itensmov::naLista(codigoTipo, "0A1568H") &&
      estmovdb::LeLinha(rede, QStringLiteral("select recno from seriecp where empresa=:e and codigo=:c limit 1"),
                        {{QStringLiteral("e"), empresaItem}, {QStringLiteral("c"), codigo}})
          .Achou) {
    const auto vendidos = [&] {
      return estmovdb::LeLinha(rede,
                               QStringLiteral("select recno from serievn where empresa=:e and codigo=:c and numero=:n "
                                              "limit 1"),
                               {{QStringLiteral("e"), empresaItem},
                                {QStringLiteral("c"), codigo},
                                {QStringLiteral("n"), textoItem("numero")}})
          .Achou;
    };
    if (!vendidos()) {
      const std::function<QStringList()> desfaz = lancaSeriaisAntesDeGravar();
      // The window closed the item itself: its launch aborted cancelled it
      // (and took its serials back), or its close stored it with them.
      const bool pendente = it.State() == dsEdit || it.State() == dsInsert;
      // The item still to store (new, or edited from a row that held no
      // serial): refused from here on, it is not stored, and what the window
      // launched for it goes back.
      if (pendente) G.DesfazSeriais = desfaz;
      if (!vendidos())
        refusa(QStringLiteral(", esse código deve ser informado o número de série !!!"), "",
               QStringLiteral("Atenção !!!"));
      if (!pendente) Abort();
    }
  }
  if (numeroItem("mva") > 0.99 &&
      MostraMensagem(sessao_.Apelido() +
                         QStringLiteral(" o valor do Mva nao pode ser maior que 1, se por exemplo for 35% represente "
                                        "como 0,35 , mas se você tem certeza do valor responda (sim)"),
                     QStringLiteral("Responda-me !!!"), QStringLiteral("?"), 0, clRed, 0, 0) != QStringLiteral("SIM"))
    tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"), QStringLiteral("mva"));
  // A return may not exceed its share of the customer's last sale at the
  // document's company: with numbers drawn per company, another company's sale
  // of a higher number is not the last one made here.
  if (itensmov::umDosNomes(nome, {"Devolução Venda Consignada", "Devolução do Cliente"}) &&
      cfg.percentualdevolucaoconsignacao != 0) {
    const estmovdb::LinhaLida venda = estmovdb::LeLinha(
        rede, QStringLiteral("select total,numero,tipo from venda where tipo='1' and cliente=:c and empresa=:e "
                             "order by numero desc limit 1"),
        {{QStringLiteral("c"), texto("cliente")}, {QStringLiteral("e"), texto("empresa")}});
    if (venda.Numero("total") > 0) {
      G.LimiteDevolucao = venda.Numero("total") * cfg.percentualdevolucaoconsignacao / 100;
      G.VendaDevolucao = venda.Texto("numero");
      G.TotalVendaDevolucao = venda.Numero("total");
      recusaDevolucaoAcima(G, double(dinheiro("total")) + numeroItem("total"));
    }
  }
  // A batch required: a registered one, or none while unexpired batches exist.
  if (cfg.movimentoexigirlote) {
    const QString lote = textoItem("lote").trimmed();
    if (!lote.isEmpty()) {
      if (!estmovdb::LeLinha(rede, QStringLiteral("select recno from validade where codigo=:c and lote=:l and empresa=:e "
                                                  "limit 1"),
                             {{QStringLiteral("c"), codigo}, {QStringLiteral("l"), lote}, {QStringLiteral("e"), empresaItem}})
               .Achou)
        refusa(QStringLiteral(" lote não encontrado para esse código [") + codigo + QStringLiteral("] e empresa [") +
                   empresaItem + QStringLiteral("] use F3 para escolher !!!"),
               "");
      conferido(QStringLiteral("select recno from validade where codigo=:c and lote=:l and empresa=:e limit 1 for update"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("l"), lote}, {QStringLiteral("e"), empresaItem}},
                sessao_.Apelido() + QStringLiteral(" lote não encontrado para esse código [") + codigo +
                    QStringLiteral("] e empresa [") + empresaItem + QStringLiteral("] use F3 para escolher !!!"));
    } else if (estmovdb::LeLinha(rede, QStringLiteral("select recno from validade where empresa=:e and codigo=:c and "
                                                      "validade>=curdate() limit 1"),
                                 {{QStringLiteral("e"), empresaItem}, {QStringLiteral("c"), codigo}})
                   .Achou) {
      refusa(QStringLiteral(" foi definido na configuração que o lote do produto tem que ser obrigatório e existem "
                            "lotes com validade use F3 para  escolher ou entre nas configurações globais de rede e "
                            "desmarque a opção de obrigatoriedade de lote !!!"),
             "");
    }
  }
  if (numeroItem("qtde") <= 0) refusa(QStringLiteral(" quantidade do Produto tem que ser Maior que zero !!!"), "Qtde");
  const double real = numeroItem("qtd_cancelado");
  if (real < 0) refusa(QStringLiteral(" quantidade real não pode ser negativa !!!"), "qtd_cancelado");
  if (real != 0 && numeroItem("qtde") < real)
    refusa(QStringLiteral(" quantidade real não pode ser maior que a quantidade prevista !!!"), "qtd_cancelado");
  // A service order's or quotation's line converts at most what it holds: its
  // quantity lowered under the quantity to convert would sell more than quoted.
  if (mov_.Tipo.TabelaDetalhe.compare(QLatin1String("osdet"), Qt::CaseInsensitive) == 0 &&
      ComparaNasCasas(numeroItem("altura"), numeroItem("qtde"), CasasQuantidade) > 0)
    refusa(QStringLiteral(", a quantidade a ser convertida não pode ser maior que a quantidade orçada !!!"), "ALTURA");
  const QString natureza = textoItem("natureza");
  if (!natureza.isEmpty() &&
      !estmovdb::LeLinha(rede, QStringLiteral("select codigo from natureza where codigo=:c"),
                         {{QStringLiteral("c"), natureza}})
           .Achou) {
    tela_.FocaCampo(QStringLiteral("DbgVenda"), QStringLiteral("natureza"));
    refusa(QStringLiteral(", Natureza da Operação não existe, verifique !!!"), "", QStringLiteral("Atenção"));
  }
  if (!natureza.isEmpty())
    conferido(QStringLiteral("select codigo from natureza where codigo=:c limit 1 lock in share mode"),
              {{QStringLiteral("c"), natureza}},
              sessao_.Apelido() + QStringLiteral(", Natureza da Operação não existe, verifique !!!"));
  const QString ipicst = textoItem("ipicst").trimmed();
  if (!ipicst.isEmpty() && !estmovdb::LeLinha(rede, QStringLiteral("select codigoipi from ipi where codigoipi=:c limit 1"),
                                              {{QStringLiteral("c"), ipicst}})
                                .Achou)
    refusa(QStringLiteral(", código situação tributária do Ipi [ ") + ipicst +
               QStringLiteral(" ] não existe, verifique !!!"),
           "ipicst", QStringLiteral("Atenção"));
  if (!ipicst.isEmpty())
    conferido(QStringLiteral("select codigoipi from ipi where codigoipi=:c limit 1 lock in share mode"),
              {{QStringLiteral("c"), ipicst}},
              sessao_.Apelido() + QStringLiteral(", código situação tributária do Ipi [ ") + ipicst +
                  QStringLiteral(" ] não existe, verifique !!!"));
  const QString sittrib = textoItem("sittrib").trimmed();
  if (!sittrib.isEmpty() && DescricaoTributo(empresaItem, sittrib).mid(1, 1) == u"-")
    refusa(QStringLiteral(", código situação tributária [ ") + sittrib + QStringLiteral(" ] não existe, verifique !!!"),
           "sittrib", QStringLiteral("Atenção"));
  if (!sittrib.isEmpty())
    G.Tributo = {sittrib, sessao_.Apelido() + QStringLiteral(", código situação tributária [ ") + sittrib +
                              QStringLiteral(" ] não existe, verifique !!!")};
  // A consigned sale or a rental keeps at least what was returned of it: its
  // return is of its company (each company numbers its own).
  if (itensmov::umDosNomes(nome, {"Venda Consignada", "Locação"})) {
    const QString devolucao = texto("destinatario").remove(u'[').remove(u']').trimmed();
    if (!devolucao.isEmpty()) {
      const estmovdb::LinhaLida d = estmovdb::LeLinha(
          rede,
          QStringLiteral("select codigo,qtde,qtderelacionada from vendadet where empresa=:e and "
                         "classificacaofiscal=:r and numero=:n limit 1"),
          {{QStringLiteral("e"), textoItem("empresa")},
           {QStringLiteral("r"), textoItem("recno")},
           {QStringLiteral("n"), devolucao}});
      // In the line's units: 6 units returned are half a box of 12.
      const double devolvido = d.Numero("qtde") * itensmov::fatorEstoque(d.Numero("qtderelacionada")) /
                               itensmov::fatorEstoque(numeroItem("qtderelacionada"));
      if (devolvido > 0 && ComparaNasCasas(devolvido, numeroItem("qtde"), CasasQuantidade) > 0) {
        aviso(sessao_.Apelido() + QStringLiteral(" quantidade [") + textoItem("qtde") +
              QStringLiteral("] não pode ser menor que o devolvido [") + FloatToStr(devolvido) + QStringLiteral("] !!!"));
        Abort();
      }
    }
  }
  if (textoItem("detalhada").trimmed().isEmpty())
    it.FieldByName(QStringLiteral("detalhada"))
        ->SetAsString(!textoItem("codigofornecedor").isEmpty() && cfg.NotaFiscalCodigoBarra
                          ? p.Texto("detalhada").trimmed() + QStringLiteral(" (") + textoItem("codigofornecedor") + u')'
                          : textoItem("descricao").trimmed());
  if (itensmov::naLista(codigoTipo, "061D")) {
    G.OutrosNoCredito = somaOutrosItens(false);
    recusaAcimaDoCredito(*G.OutrosNoCredito);
  }
  const estmovdb::LinhaLida un = estmovdb::LeLinha(rede, QStringLiteral("select unidade,relacao from unidade where "
                                                                        "descricao=:d"),
                                                   {{QStringLiteral("d"), textoItem("unidade")}});
  if (!un.Achou) {
    MostraMensagem(QStringLiteral("Unidade não Cadastrada !!!"), QStringLiteral("Operação Incorreta !!!"),
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"), QStringLiteral("Unidade"));
    Abort();
  }
  conferido(QStringLiteral("select unidade from unidade where descricao=:d limit 1 lock in share mode"),
            {{QStringLiteral("d"), textoItem("unidade")}}, QStringLiteral("Unidade não Cadastrada !!!"));
  if (!sessao_.Config.UnidadeRelacionada && textoItem("unidade") != p.Texto("unidade") &&
      un.Texto("unidade") != p.Texto("unidade")) {
    MostraMensagem(QStringLiteral("A Unidade Relacionada na Tabela de Unidades é [") + un.Texto("unidade") +
                       QStringLiteral("] e está diferente da Unidade Padrão do Arquivo de Estoque que é [") +
                       p.Texto("unidade") + QStringLiteral("] Corrija este Conflito !!!"),
                   QStringLiteral("Operação Incorreta !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
    tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"), QStringLiteral("Unidade"));
    Abort();
  }
  // The product's unit the check above compared, read again on its row held in
  // the posting: another workstation (the TXT import, the product register) may
  // have changed it since, and the line would count its quantity in a unit the
  // product no longer has.
  if (!sessao_.Config.UnidadeRelacionada)
    conferido(QStringLiteral("select recno from estoque where recno=:r and unidade=:u for update"),
              {{QStringLiteral("r"), p.Valor("recno")}, {QStringLiteral("u"), p.Texto("unidade")}},
              sessao_.Apelido() + QStringLiteral(" a Unidade Padrão do Arquivo de Estoque do produto [") + codigo +
                  QStringLiteral("] deixou de ser [") + p.Texto("unidade") +
                  QStringLiteral("] em outra estação; o ítem não foi gravado. Corrija a unidade e grave de novo !!!"));
  // Computed values.
  const double qtde = numeroItem("qtde"), preco = numeroItem("precovenda");
  it.FieldByName(QStringLiteral("vlacrescimo"))->SetAsFloat(numeroItem("acrescimo") * preco * qtde / 100);
  if (qtde * preco > 0)
    it.FieldByName(QStringLiteral("desconto"))
        ->SetAsFloat(ArredondaDuasCasas(numeroItem("vldesconto") * 100 / (unidadesDoDesconto() * preco)));
  it.FieldByName(QStringLiteral("empresa"))->SetAsString(texto("empresa"));
  it.FieldByName(QStringLiteral("tipo"))->SetAsString(codigoTipo);
  if (!TotalDigitado) {
    double total;
    const double desconto = numeroItem("vldesconto"), acrescimo = numeroItem("vlacrescimo");
    if (nome == QStringLiteral("Locação"))
      total = totalDoItem(preco, qtde - real, desconto, acrescimo, std::max<double>(1, numeroItem("dias")));
    else if (nome == QStringLiteral("Venda Consignada"))
      total = totalDoItem(preco, qtde - real, desconto, acrescimo, 1);
    else
      total = totalDoItem(preco, qtde, desconto, acrescimo);
    it.FieldByName(QStringLiteral("total"))->SetAsFloat(total);
  }
  const double total = numeroItem("total");
  double base = total + numeroItem("valorimportacao");
  if (ConfigRedeAtiva(QStringLiteral("nfebasecalculocomfrete"), texto("empresa"), sessao_.Rede()))
    base += numeroItem("valorfrete");
  TField* vlipi = it.FieldByName(QStringLiteral("vlipi"));
  if (numeroItem("ipi") > 0) {
    SomaDinheiroVezes ipi;
    ipi.Soma(Currency(base), numeroItem("ipi") / 100);
    vlipi->SetAsFloat(arredondaItem(ipi));
  }
  else if (numeroItem("vlipi") > 0 && total > 0) it.FieldByName(QStringLiteral("ipi"))->SetAsFloat(vlipi->AsFloat() / base * 100);
  else vlipi->Clear();
  if (vlipi->AsFloat() > 0) vlipi->SetAsFloat(arredondaItem(vlipi->AsFloat()));
  if (numeroItem("comissao") > 0)
    // On the exact total, rounded once: 7 % of 1,50 is 0,11.
    it.FieldByName(QStringLiteral("vlcomissao"))
        ->SetAsFloat(double(DinheiroVezes(Currency(total), numeroItem("comissao") / 100)));
  // A value a unit the seller brought, on the units the line holds now.
  else if (ComissaoUnidade)
    it.FieldByName(QStringLiteral("vlcomissao"))->SetAsFloat(comissaoDasUnidades());
  // The minimum of the units the line holds: a box of 12 has 12 times the
  // unit minimum, compared on the price's places (1,10 × 3 is
  // 3,3000000000000003 in double, and 3,30 is that minimum). The unit price is
  // cut at those places too, and the minimum told with the decimals it has: a
  // minimum of 0,0450 compared with a price cut to 0,04 refused the minimum
  // itself, and was told as 0,04.
  const double minimo = p.Numero("precominimo") * itensmov::fatorEstoque(numeroItem("qtderelacionada"));
  if (minimo > 0 && itensmov::naLista(codigoTipo, "0136AD") && qtde > 0 &&
      ComparaNasCasas(TruncaCasas(total / qtde, CasasPreco), minimo, CasasPreco) < 0) {
    MostraMensagem(QStringLiteral("O Valor unitário do Produto [") + FormatFloat(QStringLiteral("0.0000"), total / qtde) +
                       QStringLiteral("] está menor que o mínimo definido no cadastro de estoque que é [") +
                       FormatFloat(QStringLiteral("0.00##"), minimo) + QStringLiteral("] !!!"),
                   QStringLiteral("Atenção !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
    tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"), QStringLiteral("PRECOVENDA"));
    Abort();
  }
  // The substitution's notices, which do not stop the posting.
  if (((codigoTipo == u"2" && cfg.metodocalculoicmssubstituicao) || codigoTipo == u"1") &&
      p.Texto("cobraricmssubstituicao") == u"T") {
    const QString uf =
        estmovdb::LeLinha(rede,
                          QStringLiteral("select estado from ") +
                              (codigoTipo == u"2" ? QStringLiteral("fornec") : QStringLiteral("cliente")) +
                              QStringLiteral(" where fantasia=:f limit 1"),
                          {{QStringLiteral("f"), texto("cliente")}})
            .Texto("estado");
    const QString empresaUf = sessao_.Base.Config.EstadoEmpresa;
    if (empresaUf.trimmed().isEmpty())
      aviso(sessao_.Apelido() +
            QStringLiteral(" o estado da sua empresa está em branco, entre na função de configuração e defina, ") +
            (codigoTipo == u"2" ? QStringLiteral("vou assumir o estado do fornecedor [ ")
                                : QStringLiteral("vou assumir o estado do cliente [ ")) +
            uf + QStringLiteral(" ] !!!"));
    const QString estado = empresaUf.trimmed().isEmpty() ? uf : empresaUf;
    const estmovdb::LinhaLida e = estmovdb::LeLinha(
        rede, QStringLiteral("select mva,icmscompra from estado where descricao=:d limit 1"), {{QStringLiteral("d"), estado}});
    const QString fim = QStringLiteral("] está zerado não será possível calcular o icms substituição !!!");
    if (!e.Achou)
      aviso(sessao_.Apelido() + QStringLiteral(" o estado [") + estado +
            QStringLiteral("] não foi encontrado na tabela de estados não será possível calcular o icms substituição !!!"));
    else if (e.Numero("mva") == 0)
      aviso(sessao_.Apelido() + QStringLiteral(" o valor do MVA para o estado [") + estado + fim);
    else if (e.Numero("icmscompra") == 0)
      aviso(sessao_.Apelido() + QStringLiteral(" o valor do Icms compra para o estado [") + estado + fim);
  }
  if (total < 0)
    refusa(QStringLiteral(", o total do ítem está negativo, não é permitido!"), "", QStringLiteral("Operação Incorreta !!!"),
           QStringLiteral("ERRO"));
  if (total == 0 && !sessao_.Config.movpermitevalorzerado)
    refusa(QStringLiteral(", o total do ítem está zerado, não é permitido!"), "", QStringLiteral("Operação Incorreta !!!"),
           QStringLiteral("ERRO"));
  // The grid distribution of a grid product, asked before anything is
  // written: not confirmed, the item is refused.
  if (itensmov::naLista(codigoTipo, "0158U6AP2F47MI") &&
      estmovdb::LeLinha(rede, QStringLiteral("select recno from grade where id_estoque=:r limit 1"),
                        {{QStringLiteral("r"), p.Valor("recno")}})
          .Achou) {
    ChamadaGrade c;
    c.IdVendaDet = Inclusao ? QString() : textoItem("recno");
    c.Codigo = codigo;
    c.Empresa = texto("empresa");
    c.Numero = textoItem("numero");
    c.Tipo = codigoTipo;
    c.Origem = QStringLiteral("movimento");
    // The cells hold the units the line moves (2 boxes of 12 are 24).
    c.Qtde = numeroItem("qtde") * itensmov::fatorEstoque(numeroItem("qtderelacionada"));
    c.Adiada = true;
    G.Grade = tela_.DistribuiGrade(c);
    if (!G.Grade) {
      if (Inclusao) it.Cancel();
      tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"));
      Abort();
    }
  }
}

// The row and its effects inside the posting's transaction (run again whole
// after a conflict, so it keeps nothing between runs).
void TEstoqueArq::gravaItem(bool Inclusao, qint64& Recno, GravacaoItem& G) {
  using estmovdb::LeLinha;
  TZQuery& it = Itens();
  TZConnection* rede = sessao_.Rede();
  const QString tabela = NomeSqlSeguro(mov_.Tipo.TabelaDetalhe);
  const QString nome = mov_.Tipo.Texto;
  const QString codigoTipo = textoItem("tipo");
  double baseAntes = 0;  // the stocked quantity stored before (an edit)
  double qtdeAntes = 0, relacaoAntes = 1;  // its quantity and units as stored
  QString loteAntes;                        // its batch as stored
  // On a document paid meanwhile, as on one known paid: an item whose values
  // change is refused.
  if (!Inclusao) {
    bool mudaValores = false;
    for (const ColunaAlterada& a : AlteracoesDoDataSet(it, {QStringLiteral("recno")}, G.Incorporados))
      mudaValores = mudaValores || QStringList{"qtde", "desconto", "vldesconto", "acrescimo", "vlacrescimo",
                                               "precovenda", "total"}
                                       .contains(a.Nome.toLower());
    recusaValoresPagosNaEdicao(mudaValores);
  }
  // A new item is refused as the include refuses it, on the header as stored
  // now (locked until the posting ends): tied to another movement, paid or
  // given its fiscal document at another workstation since the screen read it
  // (a payment being posted there, which locks the header too, is waited for).
  // The header's lock also holds the other items of the document while the
  // checks on their sum are made again. A header gone from the company (the
  // document switched to another one, or deleted, at another workstation)
  // takes no item at all: it would land in the old company and take its stock.
  if (Inclusao || G.OutrosNoCredito || G.LimiteDevolucao) {
    const estmovdb::LinhaLida cab =
        LeLinha(rede,
                QStringLiteral("select nf,tipo,placa,cliente,frete,total from ") +
                    NomeSqlSeguro(mov_.Tipo.TabelaMovimento) +
                    QStringLiteral(" where empresa=:e and numero=:n for update"),
                {{QStringLiteral("e"), texto("empresa")}, {QStringLiteral("n"), texto("Numero")}});
    if (!cab.Achou)
      throw EPagoNaEdicao(itensmov::documentoForaDaEmpresa(sessao_.Apelido(), texto("Numero"), texto("empresa")));
    if (Inclusao) {
      const ContextoFinanceiro fin = estmovdb::ContextoDoCabecalho(contextoFinanceiro(QString()), cab);
      const QString r = RecusaNovoItem(fin.Placa, fin.Nf, fin.Tipo, fin.Numero, mov_.Tipo.Texto,
                                       [&] { return TemFinanceiroTravado(fin, rede); });
      if (!r.isEmpty()) throw EPagoNaEdicao(sessao_.Apelido() + r);
    }
    if (G.OutrosNoCredito || G.LimiteDevolucao) {
      const double outros = somaOutrosItens(true);
      const bool acimaDoAceito =
          G.OutrosNoCredito && ComparaNasCasas(outros, *G.OutrosNoCredito, CasasDinheiro) > 0;
      const bool acimaDaDevolucao =
          G.LimiteDevolucao &&
          ComparaNasCasas(*G.LimiteDevolucao, outros + numeroItem("total"), CasasDinheiro) < 0;
      if (acimaDoAceito || acimaDaDevolucao) throw EOutrosItensMudaram{outros};
    }
  }
  // The register rows the checks found, as they are now: another workstation
  // may have deleted one since. Taken after the item's own row, in the order
  // the stock effects take them.
  const auto confereCadastros = [&] {
    for (const GravacaoItem::CadastroConferido& c : G.Cadastros)
      if (!LeLinha(rede, c.Sql, c.Parametros).Achou) throw EPagoNaEdicao(c.Recusa);
    if (!G.Tributo.first.isEmpty() && !TributoCadastradoNoLancamento(rede, G.Tributo.first))
      throw EPagoNaEdicao(G.Tributo.second);
  };
  if (Inclusao) {
    confereCadastros();
    Recno = estmovdb::InsereDoDataSet(rede, tabela, it);
    GravaLog(AutorLogDaSessao(sessao_.Base), QStringLiteral("Inclusão de detalhe Movimento"),
             QStringLiteral("Incluído detalhe ") + textoItem("numero") + QStringLiteral(" empresa=") +
                 textoItem("empresa") + QStringLiteral(" Código=") + textoItem("codigo") + QStringLiteral("  Qtde=") +
                 textoItem("qtde"));
  } else {
    Recno = it.FieldByName(QStringLiteral("recno"))->AsLargeInt();
    // The product's lines of the document held first, in their order, as the
    // serial window holds them before the item: a line lowered below the
    // serials counts the other lines' quantities as stored now (another
    // workstation lowering one of them meanwhile is waited for and seen).
    const ItemSerial doItem = itemDosSeriais();
    const int seriaisDasOutras = SeriaisDasOutrasLinhasDoItem(rede, doItem, true);
    TZQuery gravado(rede);
    AbreConsultaParametros(&gravado, rede,
                           QStringLiteral("select * from ") + tabela + QStringLiteral(" where recno=:r for update"),
                           {{QStringLiteral("r"), Recno}});
    if (gravado.IsEmpty())
      throw EDatabaseError(QStringLiteral("o ítem ") + QString::number(Recno) + QStringLiteral(" não existe mais"));
    // The item, locked as the switch of its document locks it, moved to another
    // company since the screen read it: its stock is there now.
    if (gravado.FieldByName(QStringLiteral("empresa"))->AsString().trimmed() != textoItem("empresa").trimmed())
      throw EPagoNaEdicao(itensmov::documentoForaDaEmpresa(sessao_.Apelido(), texto("Numero"), textoItem("empresa")));
    // Nor one its document took to another number since (an expired reservation
    // discarded at login, a document converted or cancelled at another
    // workstation): the quantity would move the stock by this document's kind
    // under a document of another kind, which holds or gives back none of it.
    if (const QString agora = gravado.FieldByName(QStringLiteral("numero"))->AsString().trimmed();
        agora != texto("Numero").trimmed())
      throw EPagoNaEdicao(itensmov::documentoRenumerado(sessao_.Apelido(), texto("Numero").trimmed(), agora));
    confereCadastros();
    // The stocked quantity as stored, not as the screen last read it: two
    // workstations editing one item move the stock by what each changed.
    qtdeAntes = gravado.FieldByName(QStringLiteral("qtde"))->AsFloat();
    relacaoAntes = itensmov::fatorEstoque(gravado.FieldByName(QStringLiteral("qtderelacionada"))->AsFloat());
    baseAntes = qtdeAntes * relacaoAntes;
    loteAntes = gravado.FieldByName(QStringLiteral("lote"))->AsString().trimmed();
    // Lowered from the quantity as stored: the serials as launched now, the
    // item's row held (another workstation's window, which holds it to launch
    // one, has committed what it launched).
    if (ComparaNasCasas(numeroItem("qtde"), qtdeAntes, CasasQuantidade) < 0)
      if (const QString r =
              RecusaQtdeAbaixoDosSeriais(numeroItem("qtde"), SeriaisLancadosDoItem(rede, doItem, true),
                                         seriaisDasOutras);
          !r.isEmpty())
        throw EPagoNaEdicao(sessao_.Apelido() + r);
    const AutorLog autor = AutorLogDaSessao(sessao_.Base);
    AvisaConflitosAlteracao(&autor, sessao_.Apelido(),
                            QStringLiteral("o ítem ") + textoItem("codigo") + QStringLiteral(" de ") + textoItem("numero"),
                            estmovdb::AtualizaDoDataSet(rede, tabela, it, gravado, Recno,
                                                        PrimeiraMaiuscula(mov_.Tipo.TabelaDetalhe), autor, G.Incorporados));
  }
  // The grid distribution confirmed before, under the item.
  if (G.Grade) {
    ChamadaGrade c;
    c.Codigo = textoItem("codigo");
    c.Empresa = texto("empresa");
    c.Numero = textoItem("numero");
    c.Tipo = codigoTipo;
    c.Tabela = mov_.Tipo.TabelaDetalhe;
    GravaLinhasGrade(SessaoProgramaDoCaixa(sessao_.Base), c, QString::number(Recno), *G.Grade, rede);
  }
  // A purchase's costs, from the balance before this item's.
  if (sessao_.Config.CustoMudaValor && codigoTipo == u"2" && numeroItem("precovenda") > 0)
    RecalcularCusto(texto("empresa"), texto("Numero"), Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt(), Recno);
  const QString codigo = textoItem("codigo");
  const QString empresaBaixa = itensmov::empresaDoEstoque(textoItem("empresabaixa"), textoItem("empresa"));
  // The stocked quantity as the deletion and the recounts take it back.
  const double relacao = itensmov::fatorEstoque(numeroItem("qtderelacionada"));
  const double base = numeroItem("qtde") * relacao;
  const double mudanca = base - baseAntes;
  const QString lote = textoItem("lote").trimmed();
  const estmovdb::LinhaLida produto =
      LeLinha(rede,
              QStringLiteral("select recno,tipoproduto,unidade,reservado from estoque where codigo=:c and empresa=:e"),
              {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), empresaBaixa}});
  const bool estocavel = produto.Achou && produto.Texto("tipoproduto") != QStringLiteral("Serviço");
  const int direcao = itensmov::direcaoDoCodigo(codigoTipo);
  // A consignment return gives back at most what its consigned item took
  // away less what the other returns of that item gave back, read under the
  // consigned item's lock: two workstations returning the same goods cannot
  // both pass the check the quantity's entry made.
  if (nome == QStringLiteral("Devolução Venda Consignada")) {
    const QString consignado = textoItem("classificacaofiscal").trimmed();
    const estmovdb::LinhaLida c =
        LeLinha(rede, QStringLiteral("select qtde,qtderelacionada,codigo from vendadet where recno=:r for update"),
                {{QStringLiteral("r"), consignado}});
    if (c.Achou) {
      // The other returns as committed now, not as this posting's first read
      // saw them: a return another workstation committed while this one
      // waited for the consigned item counts (a locking read, kept to the
      // product's rows by its code). All in this line's units: a return of
      // units against a consigned line of boxes counts 12 of them a box.
      const double fator = itensmov::fatorEstoque(numeroItem("qtderelacionada"));
      const double consignada = c.Numero("qtde") * itensmov::fatorEstoque(c.Numero("qtderelacionada")) / fator;
      const double devolvida =
          LeLinha(rede,
                  QStringLiteral("select coalesce(sum(qtde*if(qtderelacionada>0,qtderelacionada,1)),0) q from ") +
                      tabela +
                      QStringLiteral(" where codigo=:c and tipo=:t and classificacaofiscal=:r and recno<>:proprio "
                                     "lock in share mode"),
                  {{QStringLiteral("c"), c.Texto("codigo")},
                   {QStringLiteral("t"), codigoTipo},
                   {QStringLiteral("r"), consignado},
                   {QStringLiteral("proprio"), Recno}})
              .Numero("q") /
          fator;
      if (ComparaNasCasas(devolvida + numeroItem("qtde"), consignada, CasasQuantidade) > 0)
        throw EDatabaseError(QStringLiteral("a quantidade devolvida [") + FloatToStr(numeroItem("qtde")) +
                             QStringLiteral("] passa da consignada: Consignada [ ") +
                             FloatToStr(NasCasas(consignada, CasasQuantidade)) + QStringLiteral(" ] já Devolvida [ ") +
                             FloatToStr(NasCasas(devolvida, CasasQuantidade)) + QStringLiteral(" ]"));
    }
  }
  // Where the balance may not go negative, what the quantity's entry checked
  // is checked again on the product's row under lock: another workstation may
  // have taken the last units since.
  if (direcao * mudanca < 0 && estocavel && !sessao_.Config.EstoqueNegativo &&
      nome != QStringLiteral("Frete / Remessa") && !itensmov::tipoSemSaldo(nome))
    ConfereSaldosTravados({{produto.Valor("recno").toLongLong(), -direcao * mudanca}}, SaldosConferidos::Estocaveis,
                          rede);
  // The batch's row as stored now, under lock: a batch another workstation
  // registered since this posting began is found, and two postings of one new
  // batch meet on its key, so it is registered once.
  const auto loteTravado = [&](const QString& Lote) {
    return LeLinha(rede,
                   QStringLiteral("select recno from validade where empresa=:e and codigo=:c and lote=:l order by "
                                  "recno limit 1 for update"),
                   {{QStringLiteral("e"), empresaBaixa}, {QStringLiteral("c"), codigo}, {QStringLiteral("l"), Lote}});
  };
  // A batch's balance moved; a batch of the item's that is not registered
  // is cleared from the item (the one it had before an edit only told).
  const auto movimentaLote = [&](const QString& Lote, double Quantidade, bool DoItem) {
    if (Lote.isEmpty() || nome == QStringLiteral("Locação") || Quantidade == 0) return;
    const estmovdb::LinhaLida v = loteTravado(Lote);
    if (!v.Achou) {
      if (DoItem)
        ExecutaSqlLancamento(QStringLiteral("update ") + tabela + QStringLiteral(" set lote='' where recno=:r"),
                             {{QStringLiteral("r"), Recno}}, rede);
      if (LeLinha(rede, QStringLiteral("select recno from validade limit 1")).Achou)
        G.Avisos << sessao_.Apelido() + QStringLiteral(" não foi encontrado o registro de validade para [") + empresaBaixa +
                      u',' + codigo + u',' + Lote + QStringLiteral("] !!!");
      return;
    }
    ExecutaSqlLancamento(QStringLiteral("update validade set saldo=saldo+:q where recno=:r"),
                         {{QStringLiteral("q"), Quantidade}, {QStringLiteral("r"), v.Valor("recno")}}, rede);
  };
  // The batches follow the stock (Sentido +1 an entry, -1 an exit): an edit
  // that changed the batch gives the old one back all it moved and moves the
  // whole quantity in the new one.
  const auto movimentaLotes = [&](int Sentido) {
    if (Inclusao || loteAntes == lote) {
      movimentaLote(lote, Sentido * mudanca, true);
      return;
    }
    movimentaLote(loteAntes, -Sentido * baseAntes, false);
    movimentaLote(lote, Sentido * base, true);
  };
  // A purchased batch not yet registered starts at 0.
  if (!lote.isEmpty() && itensmov::umDosNomes(nome, {"Compra", "Compra Consignada"}) && !loteTravado(lote).Achou)
    ExecutaSqlLancamento(QStringLiteral("insert into validade (empresa,codigo,lote,saldo) values (:e,:c,:l,0)"),
                         {{QStringLiteral("e"), empresaBaixa}, {QStringLiteral("c"), codigo}, {QStringLiteral("l"), lote}},
                         rede);
  // A consigned item's serial comes back into stock.
  const QString serial = textoItem("codigofornecedor").trimmed();
  if (nome == QStringLiteral("Devolução Venda Consignada") && !serial.isEmpty() &&
      !LeLinha(rede, QStringLiteral("select recno from serie where empresa=:e and codigo=:c and codigobarra=:b limit 1"),
               {{QStringLiteral("e"), empresaBaixa}, {QStringLiteral("c"), codigo}, {QStringLiteral("b"), serial}})
           .Achou) {
    const estmovdb::LinhaLida cp =
        LeLinha(rede,
                QStringLiteral("select numero from seriecp where codigobarra=:b and empresa=:e and codigo=:c "
                               "order by recno desc limit 1"),
                {{QStringLiteral("b"), serial}, {QStringLiteral("e"), empresaBaixa}, {QStringLiteral("c"), codigo}});
    if (cp.Achou)
      ExecutaSqlLancamento(QStringLiteral("insert into serie (empresa,codigobarra,codigo,numero) values (:e,:b,:c,:n)"),
                           {{QStringLiteral("e"), empresaBaixa},
                            {QStringLiteral("b"), serial},
                            {QStringLiteral("c"), codigo},
                            {QStringLiteral("n"), cp.Valor("numero")}},
                           rede);
  }
  if (direcao > 0 && estocavel) {
    if (nome == QStringLiteral("Compra") && sessao_.Config.compraalteraestoquefornecedor) {
      // The product in the companies of the workstation's group only (the
      // stock company's own row when no group is known).
      ParametrosSql f{{QStringLiteral("f"), texto("cliente")}, {QStringLiteral("c"), codigo}};
      QStringList empresas = sessao_.EmpresasGrupo;
      if (empresas.isEmpty()) empresas << empresaBaixa;
      QStringList marcas;
      for (int k = 0; k < empresas.size(); ++k) {
        marcas << QStringLiteral(":g%1").arg(k);
        f.append({QStringLiteral("g%1").arg(k), empresas[k]});
      }
      ExecutaSqlLancamento(QStringLiteral("update estoque set fornecedor=:f,atualizado=current_date where codigo=:c "
                                          "and empresa in (") +
                               marcas.join(u',') + u')',
                           f, rede);
    }
    QStringList sets;
    ParametrosSql p;
    if (nome == QStringLiteral("Compra")) {
      sets << QStringLiteral("validade=:v");
      p.append({QStringLiteral("v"), Venda.FieldByName(QStringLiteral("data"))->Value()});
    }
    if (numeroItem("ipi") > 0) {
      sets << QStringLiteral("ipi=:i");
      p.append({QStringLiteral("i"), numeroItem("ipi")});
    }
    if (sessao_.Config.compramudavalor &&
        itensmov::umDosNomes(nome, {"Compra", "Entrada Interna", "Transferência Entrada"})) {
      const double liquido = numeroItem("precovenda") - numeroItem("precovenda") * numeroItem("desconto") / 100;
      sets << QStringLiteral("precocompra=:pc");
      p.append({QStringLiteral("pc"), ArredondaDuasCasas(numeroItem("qtderelacionada") > 0
                                                             ? liquido / numeroItem("qtderelacionada")
                                                             : liquido)});
    }
    if (!sets.isEmpty()) {
      p.append({QStringLiteral("r"), produto.Valor("recno")});
      ExecutaSqlLancamento(QStringLiteral("update estoque set ") + sets.join(u',') + QStringLiteral(" where recno=:r"), p,
                           rede);
    }
    movimentaLotes(1);
  } else if (direcao < 0 && estocavel && nome != QStringLiteral("Orçamento")) {
    movimentaLotes(-1);
  }
  if (direcao != 0 && estocavel && mudanca != 0 && nome != QStringLiteral("Orçamento"))
    ExecutaSqlLancamento(QStringLiteral("update estoque force index (primary) set saldo=saldo+:q,"
                                        "atualizadodatahora=now() where recno=:r"),
                         {{QStringLiteral("q"), direcao * mudanca}, {QStringLiteral("r"), produto.Valor("recno")}},
                         rede);
  // A reservation's line: its product's reserved quantity counted again with
  // it, in the units it took from the balance (a box of 12 reserves 12 a box).
  if (nome == QStringLiteral("Reserva") && estocavel)
    RecalculaReservadoDosProdutos({produto.Valor("recno").toLongLong()}, rede);
  // The paired item of an internal transfer follows the quantity.
  const QString placa = texto("placa");
  if (placa.contains(QLatin1String("SI")) || placa.contains(QLatin1String("EI"))) {
    const estmovdb::LinhaLida par = estmovdb::LeParInterno(rede, texto("empresa"), texto("Numero"), placa);
    if (par.Achou) {
      // The paired item holds the same quantity in the same unit: the item's
      // own quantity as stored before the edit (whatever unit the edit gave it).
      const estmovdb::LinhaLida outro =
          estmovdb::LeItemDoParInterno(rede, tabela, par, texto("empresa"), texto("Numero"), codigo,
                                       NasCasas(qtdeAntes, CasasQuantidade), textoItem("recno").toLongLong());
      if (outro.Achou) {
        // Not while either document's fiscal note stands: the change would
        // reach a document whose note the authority holds (the entry shows the
        // exit's note only once authorised, and under its own company).
        const estmovdb::LinhaLida proprio =
            LeLinha(rede, QStringLiteral("select recno,numero,empresa from venda where empresa=:e and numero=:n"),
                    {{QStringLiteral("e"), texto("empresa")}, {QStringLiteral("n"), texto("Numero")}});
        const bool mudaPar = ComparaNasCasas(relacao, relacaoAntes, CasasQuantidade) != 0 ||
                             ComparaNasCasas(numeroItem("qtde"), outro.Numero("qtde"), CasasQuantidade) != 0;
        for (const estmovdb::LinhaLida* d : {&proprio, &par})
          if (mudaPar && d->Achou && exclmov::notaDoLigadoEmitida(rede, *d))
            throw EPagoNaEdicao(sessao_.Apelido() +
                                QStringLiteral(" não é possível alterar a quantidade deste ítem pois existe Nota "
                                               "Fiscal Eletrônica associada ao movimento [") +
                                d->Texto("numero") +
                                QStringLiteral("], será necessário fazer o cancelamento da nota !!!"));
        const double relacaoPar = itensmov::fatorEstoque(outro.Numero("qtderelacionada"));
        const bool novaUnidade = ComparaNasCasas(relacao, relacaoAntes, CasasQuantidade) != 0;
        if (novaUnidade) {
          // A new unit: the pair takes it, its price kept per stocked unit.
          ExecutaSqlLancamento(QStringLiteral("update ") + tabela +
                                   QStringLiteral(" set unidade=:u,qtderelacionada=:qr,precovenda=precovenda*:f "
                                                  "where recno=:r"),
                               {{QStringLiteral("u"), textoItem("unidade")},
                                {QStringLiteral("qr"), it.FieldByName(QStringLiteral("qtderelacionada"))->Value()},
                                {QStringLiteral("f"), relacao / relacaoPar},
                                {QStringLiteral("r"), outro.Valor("recno")}},
                               rede);
        }
        // Its total at the cent as the item's own is (its price as stored,
        // after a new unit): the pair states the amount the exit does, and
        // the entry's header sums it.
        const double precoPar =
            LeLinha(rede, QStringLiteral("select precovenda from ") + tabela + QStringLiteral(" where recno=:r"),
                    {{QStringLiteral("r"), outro.Valor("recno")}})
                .Numero("precovenda");
        ExecutaSqlLancamento(QStringLiteral("update ") + tabela + QStringLiteral(" set qtde=:q,total=:t where recno=:r"),
                             {{QStringLiteral("q"), numeroItem("qtde")},
                              {QStringLiteral("t"), totalDoItem(precoPar, numeroItem("qtde"), 0, 0)},
                              {QStringLiteral("r"), outro.Valor("recno")}},
                             rede);
        // Its PIS and COFINS follow its new total, as the item's own do below:
        // the entry kept those of the quantity the exit no longer states.
        CalculaPisCofinsMovimento(outro.Texto("recno"), outro.Texto("tipo"), true);
        const int dirPar = itensmov::direcaoDoCodigo(outro.Texto("tipo"));
        // Its stock moves by its own stocked units, before and after.
        const double muda = numeroItem("qtde") * (novaUnidade ? relacao : relacaoPar) - outro.Numero("qtde") * relacaoPar;
        // A paired line that lowers the other company's balance (an entry
        // that brings less, an exit that takes more) is checked on its locked
        // balance where it may not go negative: the goods may have been sold
        // there since.
        if (dirPar * muda < 0 && !sessao_.Config.EstoqueNegativo) {
          const estmovdb::LinhaLida produtoPar = LeLinha(
              rede,
              QStringLiteral("select recno from estoque where codigo=:c and empresa=:e and "
                             "coalesce(tipoproduto,'')<>'Serviço'"),
              {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), outro.Texto("empresa")}});
          if (produtoPar.Achou)
            ConfereSaldosTravados({{produtoPar.Valor("recno").toLongLong(), std::abs(muda)}},
                                  SaldosConferidos::Estocaveis, rede);
        }
        if (dirPar != 0 && muda != 0)
          ExecutaSqlLancamento(QStringLiteral("update estoque set saldo=saldo+:q,atualizadodatahora=now() where "
                                              "codigo=:c and empresa=:e and coalesce(tipoproduto,'')<>'Serviço'"),
                               {{QStringLiteral("q"), dirPar * muda},
                                {QStringLiteral("c"), codigo},
                                {QStringLiteral("e"), outro.Texto("empresa")}},
                               rede);
        ExecutaSqlLancamento(QStringLiteral("update venda set total=(select coalesce(sum(total),0) from ") + tabela +
                                 QStringLiteral(" where tipo<>'R' and numero=:n and empresa=:e) where recno=:r"),
                             {{QStringLiteral("n"), placa},
                              {QStringLiteral("e"), outro.Texto("empresa")},
                              {QStringLiteral("r"), par.Valor("recno")}},
                             rede);
        GravaLog(AutorLogDaSessao(sessao_.Base), QStringLiteral("Alterando vínculo"),
                 QStringLiteral("Alterando qtde produto da [Emp=") + texto("empresa") + QStringLiteral(" Num=") +
                     texto("Numero") + QStringLiteral("]\r\n[Cód=") + codigo + QStringLiteral(" Descrição=") +
                     textoItem("descricao") + QStringLiteral("]\r\n[Qtde de (") + outro.Texto("qtde") +
                     QStringLiteral(") para (") + textoItem("qtde") + QStringLiteral(")  ]\r\nvinculado a [Emp=") +
                     outro.Texto("empresa") + QStringLiteral(" Num=") + par.Texto("numero") + u']');
      }
    }
  }
  // A production kit's components become items of the document, each
  // taking its stock: the kit row holds a component's quantity for one unit of
  // the product, so the line's stocked units (its quantity in the product's
  // unit) multiply it; each names the kit line (recnokit). An edited kit line
  // takes its components along: each one the line added holds the new quantity
  // and its stock moves by the change.
  // Where the balance may not go negative, what a component line takes out is
  // checked on the component's row under lock, as the line's own product is:
  // the kit's sale would otherwise leave a component below zero.
  const bool confereComponentes =
      !sessao_.Config.EstoqueNegativo && nome != QStringLiteral("Frete / Remessa") && !itensmov::tipoSemSaldo(nome);
  const auto confereComponente = [&](const QVariant& RecnoProduto, double Movimento) {
    if (confereComponentes && Movimento < 0 && RecnoProduto.isValid() && !RecnoProduto.isNull())
      ConfereSaldosTravados({{RecnoProduto.toLongLong(), -Movimento}}, SaldosConferidos::Estocaveis, rede);
  };
  if (!Inclusao && LancarKitProducao && itensmov::naLista(codigoTipo, "01568AHLPU") &&
      ComparaNasCasas(base, baseAntes, CasasQuantidade) != 0) {
    for (const itensmov::ComponenteKit& k : itensmov::componentesDoKit(
             rede, tabela, textoItem("empresa"), textoItem("numero"), codigoTipo, codigo, Recno, baseAntes)) {
      const double q = NasCasas(k.PorUnidade * base, CasasQuantidade);
      ExecutaSqlLancamento(QStringLiteral("update ") + tabela + QStringLiteral(" set qtde=:q,total=:t where recno=:r"),
                           {{QStringLiteral("q"), q}, {QStringLiteral("t"), totalDoItem(k.PrecoVenda, q, 0, 0)}, {QStringLiteral("r"), k.Recno}},
                           rede);
      // Its PIS and COFINS follow its new quantity and total, as the kit
      // line's own do.
      CalculaPisCofinsMovimento(QString::number(k.Recno), codigoTipo, true);
      if (direcao != 0 && q != k.Qtde) {
        confereComponente(LeLinha(rede,
                                  QStringLiteral("select recno from estoque where codigo=:c and empresa=:e and "
                                                 "coalesce(tipoproduto,'')<>'Serviço'"),
                                  {{QStringLiteral("c"), k.Codigo}, {QStringLiteral("e"), textoItem("empresa")}})
                              .Valor("recno"),
                          direcao * (q - k.Qtde));
        ExecutaSqlLancamento(QStringLiteral("update estoque set saldo=saldo+:q,atualizadodatahora=now() where "
                                            "codigo=:c and empresa=:e and coalesce(tipoproduto,'')<>'Serviço'"),
                             {{QStringLiteral("q"), direcao * (q - k.Qtde)},
                              {QStringLiteral("c"), k.Codigo},
                              {QStringLiteral("e"), textoItem("empresa")}},
                             rede);
      }
      G.KitProducao = true;
    }
  }
  if (Inclusao && LancarKitProducao && itensmov::naLista(codigoTipo, "01568AHLPU")) {
    for (const estmovdb::LinhaLida& k :
         estmovdb::LeLinhas(rede,
                            QStringLiteral("select codigo,qtde,precocusto from kitprima where codigoproduto=:c and "
                                           "empresa=:e order by recno"),
                            {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), textoItem("empresa")}})) {
      // The kit row's cost is that of its quantity: the item takes the
      // component's own cost, so its total is that of the quantity it stocks,
      // to the cent as any item's (a cost of 0,8325 a unit is a line of 0,83).
      const double porUnidade = k.Numero("qtde");
      const double q = NasCasas(porUnidade * base, CasasQuantidade),
                   custo = porUnidade > 0 ? k.Numero("precocusto") / porUnidade : k.Numero("precocusto");
      const estmovdb::LinhaLida comp = LeLinha(
          rede,
          QStringLiteral("select recno,descricao,detalhada,unidade,codigofornecedor,tipoproduto from estoque where "
                         "codigo=:c and empresa=:e"),
          {{QStringLiteral("c"), k.Texto("codigo")}, {QStringLiteral("e"), textoItem("empresa")}});
      ExecutaSqlLancamento(
          QStringLiteral("insert into ") + tabela +
              QStringLiteral(" (empresa,numero,maquina,data,codigo,descricao,detalhada,unidade,codigofornecedor,tipo,"
                             "qtde,precovenda,total,vendedor,recnokit) values (:e,:n,:m,:d,:c,:ds,:dt,:u,:f,:t,:q,:p,:tt,:v,:k)"),
          {{QStringLiteral("e"), textoItem("empresa")},
           {QStringLiteral("n"), textoItem("numero")},
           {QStringLiteral("m"), texto("maquina")},
           {QStringLiteral("d"), Venda.FieldByName(QStringLiteral("data"))->Value()},
           {QStringLiteral("c"), k.Texto("codigo")},
           {QStringLiteral("ds"), comp.Texto("descricao")},
           {QStringLiteral("dt"), comp.Texto("detalhada")},
           {QStringLiteral("u"), comp.Texto("unidade")},
           {QStringLiteral("f"), comp.Texto("codigofornecedor")},
           {QStringLiteral("t"), codigoTipo},
           {QStringLiteral("q"), q},
           {QStringLiteral("p"), custo},
           {QStringLiteral("tt"), totalDoItem(custo, q, 0, 0)},
           {QStringLiteral("v"), textoItem("vendedor")},
           {QStringLiteral("k"), Recno}},
          rede);
      // A component is an item of the document like any other: the note
      // states its PIS and COFINS (none stated the default code at 0,00).
      CalculaPisCofinsMovimento(UltimoRecnoMySql(rede), codigoTipo, true);
      if (comp.Achou && comp.Texto("tipoproduto") != QStringLiteral("Serviço") && q != 0 &&
          nome != QStringLiteral("Orçamento")) {
        confereComponente(comp.Valor("recno"), direcao * q);
        ExecutaSqlLancamento(QStringLiteral("update estoque set saldo=saldo+:q,atualizadodatahora=now() where recno=:r"),
                             {{QStringLiteral("q"), direcao * q}, {QStringLiteral("r"), comp.Valor("recno")}}, rede);
      }
      G.KitProducao = true;
    }
  }
  // The item's PIS and COFINS, then the document's ICMS and the header: its
  // total by the one formula, an expedition marked, the commission abated by
  // the header's discount.
  CalculaPisCofinsMovimento(QString::number(Recno), codigoTipo, true);
  const qint64 recnoCabecalho = Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  // The header's surcharge, freight, import and discount: as typed while the
  // header is in edit, else as stored (under the header's lock this posting
  // holds), which another workstation may have changed since the screen read it.
  const ValoresCabecalho cabecalho =
      Venda.State() == dsBrowse ? valoresCabecalhoTravado(recnoCabecalho) : valoresCabecalho();
  const TotalCalculado c = CalculaTotal(texto("Numero"), texto("empresa"), texto("cliente"), cabecalho, true);
  QStringList sets{QStringLiteral("total=:t")};
  ParametrosSql p{{QStringLiteral("t"), double(c.Total)}};
  if (nome == QStringLiteral("Expedição")) sets << QStringLiteral("serie='OK'");
  comissaoDoDesconto(recnoCabecalho, double(cabecalho.Desconto), c, sets, p);
  p.append({QStringLiteral("r"), recnoCabecalho});
  ExecutaSqlLancamento(QStringLiteral("update ") + NomeSqlSeguro(mov_.Tipo.TabelaMovimento) + QStringLiteral(" set ") +
                           sets.join(u',') + QStringLiteral(" where recno=:r"),
                       p, rede);
}

// The header's commission abated by its discount, the header locked by the
// caller's posting.
void TEstoqueArq::comissaoDoDesconto(qint64 Recno, double Desconto, const TotalCalculado& c, QStringList& Sets,
                                     ParametrosSql& P) const {
  // The abatement starts from the header's own rate, typed or the seller's or
  // reseller's: the rate an earlier abatement started from while it is kept
  // (comissaobase, forgotten when the header's rate is changed), else the rate
  // stored. So the rate loses the discount's share once, however often and in
  // however many sessions the items are stored; without a share to take (no
  // discount, the option off) the kept rate comes back.
  const estmovdb::LinhaLida guardada =
      estmovdb::LeLinha(sessao_.Rede(),
                        QStringLiteral("select comissao,comissaobase from ") +
                            NomeSqlSeguro(mov_.Tipo.TabelaMovimento) + QStringLiteral(" where recno=:r"),
                        {{QStringLiteral("r"), Recno}});
  const bool temBase = !guardada.Valor("comissaobase").isNull();
  const double taxaBase = temBase ? guardada.Numero("comissaobase") : guardada.Numero("comissao");
  const double totalDoc = double(c.Total), ipi = double(c.Itens.Ipi);
  if (Desconto > 0 && sessao_.Config.AbateDescontoComissao && taxaBase > 0 && totalDoc > 0 && totalDoc - ipi > 0) {
    const double parte = Desconto * 100 / (totalDoc - ipi);
    const double comissao = taxaBase - taxaBase * parte / 100;
    Sets << QStringLiteral("comissao=:cm,vlcomissao=:vc,comissaobase=:cb");
    P.append({QStringLiteral("cm"), comissao});
    P.append({QStringLiteral("vc"), comissao * (totalDoc - ipi) / 100});
    P.append({QStringLiteral("cb"), taxaBase});
  } else if (temBase) {
    Sets << QStringLiteral("comissao=:cm,vlcomissao=:vc,comissaobase=null");
    P.append({QStringLiteral("cm"), taxaBase});
    P.append({QStringLiteral("vc"), double(ValorComissao(c.Total, c.Itens.Ipi, taxaBase))});
  }
}

// After the commit: the status, the seller kept for the next item, the typed
// total forgotten, the header and items read again on the stored item.
void TEstoqueArq::aposGravarItem(qint64 Recno, const GravacaoItem& G) {
  TZQuery& it = Itens();
  VendedorUltimoItem = textoItem("vendedor");
  TotalDigitado = false;
  ComissaoUnidade.reset();
  QtdeAnterior = 0;
  QtdeBaseAnterior = 0;
  UnidadeEscolhida = EscolhaUnidadeRelacionada();
  const QString nome = mov_.Tipo.Texto;
  const QString codigo = textoItem("codigo"), empresa = textoItem("empresa"), lote = textoItem("lote").trimmed();
  const double qtde = numeroItem("qtde"), total = numeroItem("total");
  const QString codigoTipo = textoItem("tipo");
  it.Cancel();
  // A reservation's stock moved: the reserved quantities counted again from the
  // open reservations (by a connection of their own, so after the commit).
  if (codigoTipo == u"H") RecalculaReservado();
  const qint64 cabecalho = Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  releNoRegistro(cabecalho);
  MontaDetalhe(mov_.Lista.CampoOrdemItens);
  Itens().Locate(QStringLiteral("recno"), Recno);
  tela_.EscreveStatus(QStringLiteral("Gravado"));
  // What was told inside, in its order.
  for (const QString& a : G.Avisos) aviso(a);
  // The header's discount against the maximum, with its release; not
  // released, the discount is taken off the document.
  if (itensmov::naLista(codigoTipo, "01568AHLPU")) {
    const ValoresCabecalho v = valoresCabecalho();
    const TotalCalculado c = CalculaTotal(texto("Numero"), texto("empresa"), texto("cliente"), v, false);
    double percentual = 0;
    if (DescontoPedeLiberacao(mov_.Tipo.CodigoTipo, sessao_.Config.DescontoMaximo, v.Desconto, c.Itens, &percentual)) {
      MostraMensagem(sessao_.Apelido() +
                         QStringLiteral(" Desconto superior ao Máximo permitido na configuração que é de (") +
                         FormatFloat(QStringLiteral("0.00"), sessao_.Config.DescontoMaximo) +
                         QStringLiteral(" %). Será necessário entrar com a Senha do Supervisor ou desistir da "
                                        "Operação. Tecle (Enter) !!!"),
                     QStringLiteral("Liberação de Desconto !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
      if (!LiberacaoSupervisor(sessao_.Base, QStringLiteral("Liberação de Desconto"),
                               QStringLiteral("liberadescontomovimentosuperior"), QString(), 0, clRed, percentual,
                               QStringLiteral("Liberada Desconto superior ao Configurado o Cliente(a) ") +
                                   texto("cliente") + QStringLiteral(" Número:") + texto("Numero") +
                                   QStringLiteral(" Desconto de ") +
                                   FormatFloat(QStringLiteral("0.00"), percentual))) {
        // The total without the discount made again on the items as stored,
        // the header locked: an item another workstation posted while the
        // release was asked counts.
        ExecutaLancamento(
            [&] {
              ValoresCabecalho sem = valoresCabecalhoTravado(cabecalho);
              sem.Desconto = Currency(0);
              const TotalCalculado t = CalculaTotal(texto("Numero"), texto("empresa"), texto("cliente"), sem, false);
              // The commission the item's save abated for the discount is
              // whole again with it.
              QStringList sets{QStringLiteral("descontototal=0"), QStringLiteral("total=:t")};
              ParametrosSql p{{QStringLiteral("t"), double(t.Total)}};
              comissaoDoDesconto(cabecalho, 0, t, sets, p);
              p.append({QStringLiteral("r"), cabecalho});
              ExecutaSqlLancamento(QStringLiteral("update ") + NomeSqlSeguro(mov_.Tipo.TabelaMovimento) +
                                       QStringLiteral(" set ") + sets.join(u',') + QStringLiteral(" where recno=:r"),
                                   p, sessao_.Rede());
            },
            sessao_.Rede());
        releNoRegistro(cabecalho);
        MontaDetalhe(mov_.Lista.CampoOrdemItens);
        Itens().Locate(QStringLiteral("recno"), Recno);
      }
    }
  }
  // A batch without its validity asks for it.
  if (!lote.isEmpty() && !itensmov::tipoSemSaldo(nome) &&
      !itensmov::umDosNomes(nome, {"Ordem de Serviço", "Adesão", "Pedido para Fornecedor"})) {
    const estmovdb::LinhaLida v = estmovdb::LeLinha(
        sessao_.Rede(), QStringLiteral("select validade from validade where empresa=:e and codigo=:c and lote=:l limit 1"),
        {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), codigo}, {QStringLiteral("l"), lote}});
    if (v.Achou && v.Texto("validade").trimmed().isEmpty()) BtValidadeClick();
  }
  // A unit price whose margin is below the group's.
  if (ExibirMargemAbaixo && qtde > 0 &&
      itensmov::umDosNomes(nome, {"Venda", "Venda Consignada", "Locação", "Orçamento", "Pedido Cliente",
                                  "Desenvolvimento", "Ordem de Serviço", "Adesão"}))
    VerificaMargemGrupo(sessao_.Rede(), codigo, texto("empresa"), total / (qtde * itensmov::fatorEstoque(numeroItem("qtderelacionada"))));
  // The sale prices of the purchase's products by the shop's formula, when the
  // screen's option asks for it after each stored item (only where a formula
  // is defined: without one there is nothing to compute).
  if (nome == QStringLiteral("Compra") && sessao_.Config.compracalculavenda &&
      !(sessao_.Config.FormulaCalculo.isEmpty() && sessao_.Config.FormulaCalculoPro.isEmpty() &&
        sessao_.Config.FormulaCalculoProRev.isEmpty())) {
    CalcularPreco(false);
    releNoRegistro(cabecalho);
    MontaDetalhe(mov_.Lista.CampoOrdemItens);
    Itens().Locate(QStringLiteral("recno"), Recno);
  }
  (void)G.KitProducao;
  tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"));
}

// ---------------------------------------------------------------------------
// Dispatch to expedition
// ---------------------------------------------------------------------------

bool TEstoqueArq::EnviaExpedicao() {
  if (!Venda.Active() || Venda.IsEmpty()) return false;
  if (texto("placa").contains(QLatin1String("EX")))
    recusa(QStringLiteral(" este evento já foi enviado para a expedição !!!"), QStringLiteral("Atenção"),
           QStringLiteral("ERRO"));
  const QString semPagamento = QStringLiteral(
      ", foi definido na configuração para somente permitir o envio para expedição movimento com pagamento associado!");
  const bool exigePagamento = ConfigRedeAtiva(QStringLiteral("expedicaopagamentoassociado"), QString(), sessao_.Rede());
  if (!mov_.Documento.TemFinanceiro && exigePagamento)
    recusa(semPagamento, QStringLiteral("Atenção !!!"), QStringLiteral("ERRO"));
  const ContextoFinanceiro financeiro = contextoFinanceiro(QString());
  if (MostraMensagem(sessao_.Apelido() + QStringLiteral(" confirma enviar evento para expedição ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) != QStringLiteral("SIM")) {
    tela_.FocaCampo(QStringLiteral("DbgVenda"));
    return false;
  }
  const qint64 recno = Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  const QString empresa = texto("empresa"), numero = texto("Numero");
  TZConnection* rede = sessao_.Rede();
  const QString tabela = NomeSqlSeguro(mov_.Tipo.TabelaMovimento);
  // The movement as another workstation may have left it since the window read
  // it (deleted, or already sent): refused before an expedition number is drawn.
  const QString recusaOutra = sessao_.Apelido() + QStringLiteral(", o movimento [") + numero +
                              QStringLiteral("] foi excluído ou já enviado para a expedição em outra estação: nada foi "
                                             "enviado !!!");
  const auto recusaEnvio = [&](const QString& Texto) {
    MostraMensagem(Texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    releNoRegistro(recno);
    tela_.FocaCampo(QStringLiteral("DbgVenda"));
    return false;
  };
  {
    TZQuery gravado(rede);
    AbreConsultaParametros(&gravado, rede,
                           QStringLiteral("select coalesce(placa,'') placa,empresa,numero from ") + tabela +
                               QStringLiteral(" where recno=:r"),
                           {{QStringLiteral("r"), recno}});
    if (gravado.IsEmpty() || gravado.FieldByName(QStringLiteral("placa"))->AsString().contains(QLatin1String("EX")))
      return recusaEnvio(recusaOutra);
    if (gravado.FieldByName(QStringLiteral("empresa"))->AsString() != empresa ||
        gravado.FieldByName(QStringLiteral("numero"))->AsString() != numero)
      return recusaEnvio(itensmov::documentoForaDaEmpresa(sessao_.Apelido(), numero, empresa));
  }
  try {
    ExecutaLancamento(
        [&] {
          // Drawn in the posting: a sending refused below (the movement deleted
          // or sent at another workstation) or failed gives its number back with
          // the rest, leaving no gap in the expeditions' series. None to be had
          // undoes it with the reason, told once it is undone.
          QString erro;
          const QString novo = ProximoNumeroConexao(SorteioDaSessao(sessao_.Base), empresa, QStringLiteral("EX"),
                                                    QStringLiteral("Venda"), &erro);
          if (novo.isEmpty()) throw EKvErro(QStringLiteral("não foi possível gerar o número da expedição: ") + erro);
          // The entries the screen listed may have been deleted at another
          // workstation since: the payment the option asks for is the one
          // stored now, read under lock, found as the header stands now (its
          // customer, note, kind, freight, Objeto and total, which another
          // workstation may have saved since), held before this sending writes
          // the expedition's number into its Objeto. A header gone, sent or moved
          // meanwhile is refused below for that.
          if (exigePagamento) {
            const estmovdb::LinhaLida cab = estmovdb::LeLinha(
                rede,
                QStringLiteral("select empresa,numero,cliente,nf,tipo,frete,coalesce(placa,'') placa,total from ") +
                    tabela + QStringLiteral(" where recno=:r for update"),
                {{QStringLiteral("r"), recno}});
            const ContextoFinanceiro fin = estmovdb::ContextoDoCabecalho(financeiro, cab);
            const bool tomado = !cab.Achou || fin.Placa.contains(QLatin1String("EX")) ||
                                cab.Texto("empresa") != empresa || cab.Texto("numero") != numero;
            if (!tomado && !TemFinanceiroTravado(fin, rede)) throw ERecusaLancamento(sessao_.Apelido() + semPagamento);
          }
          // The movement taken first, conditionally: of two workstations sending
          // it at once only one gets it, and one deleted, or switched to another
          // company, meanwhile is not sent.
          if (ExecutaSqlLancamentoContando(QStringLiteral("update ") + tabela +
                                               QStringLiteral(" set placa=:x where recno=:r and empresa=:e and "
                                                              "numero=:n and coalesce(placa,'') not like '%EX%'"),
                                           {{QStringLiteral("x"), novo},
                                            {QStringLiteral("r"), recno},
                                            {QStringLiteral("e"), empresa},
                                            {QStringLiteral("n"), numero}},
                                           rede) != 1) {
            const estmovdb::LinhaLida agora = estmovdb::LeLinha(
                rede, QStringLiteral("select empresa,numero from ") + tabela + QStringLiteral(" where recno=:r for update"),
                {{QStringLiteral("r"), recno}});
            if (agora.Achou && (agora.Texto("empresa") != empresa || agora.Texto("numero") != numero))
              throw ERecusaLancamento(itensmov::documentoForaDaEmpresa(sessao_.Apelido(), numero, empresa));
            throw ERecusaLancamento(recusaOutra);
          }
          if (ExecutaSqlLancamento(
                  QStringLiteral("insert into venda (numero,data,Total,nf,serie,modelo,natureza,empresa,tipo,cliente,"
                                 "vendedor,operador,observacao,placa) select :x,data,total,nf,serie,modelo,natureza,"
                                 "empresa,'E',cliente,vendedor,operador,observacao,numero from ") +
                      tabela + QStringLiteral(" where recno=:r"),
                  {{QStringLiteral("x"), novo}, {QStringLiteral("r"), recno}}, rede) != 1)
            throw ERecusaLancamento(recusaOutra);
          ExecutaSqlLancamento(
              QStringLiteral("insert into vendadet (numero,data,Total,qtde,codigo,empresa,tipo,descricao,"
                             "codigofornecedor,unidade) select :x,data,total,qtde,codigo,empresa,'E',descricao,"
                             "codigofornecedor,unidade from ") +
                  NomeSqlSeguro(mov_.Tipo.TabelaDetalhe) +
                  QStringLiteral(" where numero=:n and empresa=:e and coalesce(tipo,'')<>'R' order by recno"),
              {{QStringLiteral("x"), novo}, {QStringLiteral("n"), numero}, {QStringLiteral("e"), empresa}}, rede);
        },
        rede);
  } catch (const ERecusaLancamento& e) {
    return recusaEnvio(e.mensagem());
  } catch (const std::exception& e) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", o evento não foi enviado, nada foi alterado: ") +
                       QString::fromUtf8(e.what()),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    tela_.FocaCampo(QStringLiteral("DbgVenda"));
    return false;
  }
  releNoRegistro(recno);
  MostraMensagem(sessao_.Apelido() + QStringLiteral(" o evento foi enviada para expedição com sucesso !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  tela_.FocaCampo(QStringLiteral("DbgVenda"));
  return true;
}
