#include "fiscal/sat/SatCFeVenda.h"

#include <QRegularExpression>

#include <QFileInfo>
#include <cmath>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb.h"
#include "db/GenericoDb_Apoio.h"
#include "db/LinhasComParametros.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "fiscal/sat/KvSAT.h"
#include "platform/KvBancoQuery.h"
#include "tables/TabListas.h"

namespace {

using sqltexto::q;


double numeroSat(const LinhaItemSat& l, const char* c) { return l.value(QString::fromLatin1(c)).toDouble(); }
QString textoSat(const LinhaItemSat& l, const char* c) { return l.value(QString::fromLatin1(c)).toString(); }

void avisoSat(const QString& apelido, const QString& texto) {
  MostraMensagem(apelido + texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

// The sum over the rates above 0 of rate x total / 100, each rounded to the cent
// (a half goes to the even cent: 2.30% of 25.00 is 0.575, 0.58, whatever binary
// noise the product carries).
Currency cargaTributariaSat(const nfce::RegistroIBPTax& r, double total) {
  double soma = 0;
  for (const double taxa : {r.Estadual, r.Nacional, r.Importado})
    if (taxa > 0) soma += ArredondaParDuasCasas(taxa * total / 100.0);
  return Currency(soma);
}

// The PIS or COFINS group of an item: its own code with its calculation type, or
// the default code of the settings. False when there is neither.
struct ColunasContribuicao {
  const char *cst, *tipo, *vbc, *aliq, *valor, *aliqProd, *tipoSt, *stVbc, *stAliq, *stValor, *stAliqProd;
  const char* nome;
};
template <class G, class GS, class Conv>
bool contribuicaoSat(const QString& apelido, const LinhaItemSat& l, const ColunasContribuicao& c, const QString& padrao,
                     G& g, GS& st, Currency G::*aliq, Currency G::*valor, Currency GS::*stAliq, Currency GS::*stValor,
                     Conv conv, const QString& Empresa) {
  bool ok = false;
  // A code without its leading zero ("6") is read with it; one outside its table
  // stops the building, naming the item: read as the table's first value it
  // would send a code nobody chose.
  const QString cst = nfcetela::CstContribuicaoDigitado(textoSat(l, c.cst));
  const auto fora = [&](bool DoItem, const QString& Codigo) {
    avisoSat(apelido, QStringLiteral(", ") + nfcetela::TextoCodigoForaDaTabela(
                                                 textoSat(l, "codigo"),
                                                 nfcetela::CampoCstContribuicao(QString::fromLatin1(c.nome), DoItem),
                                                 Codigo));
    return false;
  };
  if (cst.isEmpty()) {
    if (padrao.trimmed().isEmpty()) {
      avisoSat(apelido,
               QStringLiteral(", defina código CST padrão para PIS e COFINS nas configurações gerais do sistema aba "
                              "Nota Fiscal Eletrônica."));
      GravaLog(QStringLiteral("SAT-PIS"),
               QStringLiteral("Defina código CST padrão para %1 nas configurações gerais do sistema aba Nota Fiscal "
                              "Eletrônica. Foi verificado que o item de código %2 e descrição %3 para a empresa %4 "
                              "está sem a sua definição no cadastro de estoque!")
                   .arg(QString::fromLatin1(c.nome), textoSat(l, "codigo"), textoSat(l, "descricao"), Empresa),
               PrimeiraMaiuscula(apelido));
      return false;
    }
    const QString lido = nfcetela::CstContribuicaoDigitado(padrao);
    g.CST = conv(ok, lido);
    if (!ok) return fora(false, lido);
    g.vBC = 0;
    g.*aliq = 0;
    g.*valor = 0;
    g.qBCProd = 0;
    g.vAliqProd = 0;
    return true;
  }
  // The item's code is checked whatever its calculation; it goes in the group
  // only with a calculation whose values are all there (without one the group
  // keeps its first code).
  const auto doItem = conv(ok, cst);
  if (!ok) return fora(true, cst);
  const QString tipo = textoSat(l, c.tipo).toUpper();
  const double vbc = numeroSat(l, c.vbc), pct = numeroSat(l, c.aliq), val = numeroSat(l, c.valor);
  const double qtde = numeroSat(l, "qtde"), porUnidade = numeroSat(l, c.aliqProd);
  if (tipo == u"PERCENTUAL" && vbc > 0 && pct > 0 && val > 0) {
    g.CST = doItem;
    g.vBC = vbc;
    g.*aliq = pct;
    g.*valor = val;
  } else if (tipo == u"EM VALOR" && qtde > 0 && porUnidade > 0 && val > 0) {
    g.CST = doItem;
    g.qBCProd = qtde;
    g.vAliqProd = porUnidade;
    g.*valor = val;
  }
  const QString tipoSt = textoSat(l, c.tipoSt).trimmed().toUpper();
  if (tipoSt == u"PERCENTUAL") {
    st.vBC = numeroSat(l, c.stVbc);
    st.*stAliq = numeroSat(l, c.stAliq);
    st.*stValor = numeroSat(l, c.stValor);
  } else if (tipoSt == u"EM VALOR") {
    st.qBCProd = qtde;
    st.vAliqProd = numeroSat(l, c.stAliqProd);
    st.*stValor = numeroSat(l, c.stValor);
  }
  return true;
}

const ColunasContribuicao kColunasPis{"piscst",         "tipodecalculopis", "pisvbc",         "pisppis",
                                      "pisvpis",        "pisvaliqprod",     "tipodecalculopisst", "pisstvbc",
                                      "pisstppis",      "pisstvpis",        "pisstvaliqprod", "PIS"};
const ColunasContribuicao kColunasCofins{"cofcst",      "tipodecalculocofins", "cofvbc",        "cofpcofins",
                                         "cofvcofins",  "cofvaliqprod",        "tipodecalculocofinsst",
                                         "cofstvbc",    "cofstpcofins",        "cofstvcofins", "cofstvaliqprod",
                                         "COFINS"};

const char* const kColunasItemSat[] = {
    "codigo",         "codigofornecedor", "descricao",        "qtde",           "unidade",
    "precovenda",     "total",            "natureza",         "icms",           "sittrib",
    "piscst",         "tipodecalculopis", "pisvbc",           "pisppis",        "pisvpis",
    "pisvaliqprod",   "tipodecalculopisst", "pisstvbc",       "pisstppis",      "pisstvpis",
    "pisstvaliqprod", "cofcst",           "tipodecalculocofins", "cofvbc",      "cofpcofins",
    "cofvcofins",     "cofvaliqprod",     "tipodecalculocofinsst", "cofstvbc",  "cofstpcofins",
    "cofstvcofins",   "cofstvaliqprod"};

// Runs a statement whose :xml value is bound.
void executaComXmlSat(TZConnection* rede, const QString& sql, const QString& xml) {
  TZQuery z(rede);
  z.SQL.SetText(sql);
  z.ParamByName(QStringLiteral("xml"))->SetAsString(xml);
  z.ExecSQL();
}

bool sistemaDeCaixaSat() {
  const QString s = SistemaEmExecucao();
  return !s.isEmpty() && QStringLiteral("Mercado,Pet,Frente de Caixa,Temeri,Virir,Durudud,Brisvel").contains(s);
}

}  // namespace

AutorLog TrabalhoSat::Autor() const {
  return AutorLog{PrimeiraMaiuscula(Sessao.Apelido()), Sessao.Empresa, Sessao.Modulo, Sessao.Rede};
}

PadroesPisCofins LePadroesPisCofins(TZConnection* Rede) {
  const QStringList l = kvschema::Linha(Rede, QStringLiteral("select cstpis,cstcofins from configgeral limit 1"));
  return {l.value(0), l.value(1)};
}

bool ImpostosItemCFe(const QString& Apelido, const LinhaItemSat& l, cfe::TDetCollectionItem& Item, TdfeRegTrib Regime,
                     const nfce::LeitorIBPTax* Tabela, const PadroesPisCofins& Padroes, const QString& Empresa) {
  bool ok = false;
  cfe::TImposto& imp = Item.Imposto;
  // The code as the notes read it (a CSOSN or CST without its origin gets
  // origin 0); one outside its table stops the building, naming the item.
  const bool normal = Regime == RTRegimeNormal;
  const QString sit = nfcetela::CodigoTributarioDigitado(textoSat(l, "sittrib"), !normal);
  imp.ICMS.orig = StrToOrig(ok, sit.left(1));
  const bool naTabela = ok && sit.size() == (normal ? 3 : 4);
  if (normal) {
    imp.ICMS.CST = StrToCSTICMS(ok, sit.mid(1, 2));
    imp.ICMS.pICMS = numeroSat(l, "icms");
  } else {
    imp.ICMS.CSOSN = StrToCSOSNIcms(ok, sit.mid(1, 3));
  }
  if (!sit.isEmpty() && !(naTabela && ok)) {
    avisoSat(Apelido, QStringLiteral(", ") + nfcetela::TextoCodigoForaDaTabela(textoSat(l, "codigo"),
                                                                                QStringLiteral("o código tributário "
                                                                                               "(CST/CSOSN)"),
                                                                                sit));
    return false;
  }
  if (!contribuicaoSat(Apelido, l, kColunasPis, Padroes.Pis, imp.PIS, imp.PISST, &cfe::TPIS::pPIS, &cfe::TPIS::vPIS,
                       &cfe::TPISST::pPIS, &cfe::TPISST::vPIS, StrToCSTPIS, Empresa))
    return false;
  if (!contribuicaoSat(Apelido, l, kColunasCofins, Padroes.Cofins, imp.COFINS, imp.COFINSST, &cfe::TCOFINS::pCOFINS,
                       &cfe::TCOFINS::vCOFINS, &cfe::TCOFINSST::pCOFINS, &cfe::TCOFINSST::vCOFINS, StrToCSTCOFINS,
                       Empresa))
    return false;
  const QString tipoProduto = textoSat(l, "tipoproduto");
  const bool servico = tipoProduto == u"Serviço" || tipoProduto == u"Locação";
  const QString ncm = textoSat(l, "ncm").trimmed();
  if (Tabela) {
    const nfce::RegistroIBPTax* r = ncm.isEmpty() ? nullptr : Tabela->Procura(ncm, servico ? 1 : 0);
    if (r) {
      imp.vItem12741 = cargaTributariaSat(*r, numeroSat(l, "total"));
    } else if (MostraMensagem(QStringLiteral("Não foi encontrado o código ") +
                                  (servico ? QStringLiteral("NBS") : QStringLiteral("NCM")) +
                                  QStringLiteral(" válido para o item \"") + textoSat(l, "descricao") +
                                  QStringLiteral("\" no cadastro de estoque. Deseja continuar?"),
                              QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != u"SIM") {
      return false;
    }
  }
  const int n = textoSat(l, "ncm").size();
  if (n != 2 && n != 8 && n != 9 && !servico) {
    avisoSat(Apelido, QStringLiteral(", Verifique o item de código interno [") + textoSat(l, "codigo") +
                          QStringLiteral(
                              "] ele está com o tamanho do código NCM diferente do permitido(2 ou 8) ou em branco, Vá "
                              "no cadastro de estoque localize o produto e na aba fiscal preencha ou corrija o NCM! em "
                              "caso de ítem de Nota Fiscal Eletrônica NT 2010/001 Pág. 4 / 9 serviço ou ítem que não "
                              "tenha produto (Ex. transferência de crédito, crédito do ativo imobilizado, etc.), "
                              "informar o código 00 (zeros) (v2.0). Operação abortada!"));
    return false;
  }
  return true;
}

TdfeCodigoMP MeioPagamentoSat(const QString& TipoPagamento) {
  static const QHash<QString, TdfeCodigoMP> meios{
      {QStringLiteral("CHEQUE"), mpCheque},
      {QStringLiteral("CRÉDITO"), mpCartaoDeCredito},
      {QStringLiteral("DÉBITO"), mpCartaoDeDebito},
      {QStringLiteral("CRÉDITO LOJA"), mpCreditoLoja},
      {QStringLiteral("VALE ALIMENTAÇÃO"), mpValeAlimentacao},
      {QStringLiteral("VALE REFEIÇÃO"), mpValeRefeicao},
      {QStringLiteral("VALE PRESENTE"), mpValePresente},
      {QStringLiteral("VALE COMBUSTÍVEL"), mpValeCombustivel},
      {QStringLiteral("OUTRAS"), mpOutros}};
  return meios.value(TipoPagamentoGuardado(TipoPagamento), mpDinheiro);
}

void MontarXMLVenda(TrabalhoSat& t, const QString& Tabela, const QString& Empresa, const QString& Numero,
                    const QString& Registro, const QString& CpfConsumidor) {
  TZConnection* rede = t.Sessao.Rede;
  TKvSAT& sat = t.Sat;
  t.Config = LeConfiguracaoSat(Empresa);
  const QString det = Tabela + QStringLiteral("det");
  // The tax-burden table of the company's state, renewed when due.
  nfce::LeitorIBPTax tabela;
  bool comTabela = false;
  if (!t.Config.EmitUf.isEmpty()) {
    const QString arquivo = ArquivoIBPTax(t.Config.EmitUf);
    if (!QFileInfo::exists(arquivo)) AtualizaArquivoIBPTax(t.Config.EmitUf);
    if (QFileInfo::exists(arquivo)) comTabela = tabela.Abre(arquivo);
  }
  const QString onde = Registro.trimmed().isEmpty()
                           ? QStringLiteral("numero=%1 and empresa=%2").arg(q(Numero), q(Empresa))
                           : QStringLiteral("recno=%1").arg(q(Registro));
  const nfce::LinhaSelect linhaCab = nfce::PrimeiraLinhaSelect(
      rede, QStringLiteral("select %1.cliente,%1.total,%1.emissao,%1.descontototal,%1.recno,%1.natureza from %1 "
                           "where %2")
                .arg(Tabela, onde));
  const QStringList& cab = linhaCab.Textos;
  const QString armazenado = kvschema::Valor(
      rede, QStringLiteral("select xmlvenda from DanfeCFe where numero=%1 and empresa=%2 order by recno limit 1")
                .arg(q(Numero), q(Empresa)));
  sat.CFe.IdentarXML = t.Config.FormatarXML;
  sat.CFe.TamanhoIdentacao = 3;
  t.VendaEnviar.clear();
  t.Empresa = Empresa;
  AplicaConfiguracaoSat(t.Config, sat);
  sat.InicializaCFe();
  t.log(QStringLiteral("Montando XML - Iniciando Estrutura"));
  if (!armazenado.trimmed().isEmpty()) {
    t.VendaEnviar = armazenado;
    return;
  }
  const QString cliente = cab.value(0);
  const QStringList cli = kvschema::Linha(
      rede, QStringLiteral("select nome,numero,endereco,bairro,cidade,uf,logradouro,cpf,cgc from cliente where "
                           "fantasia=") +
                q(cliente) +
                // The consumer of the sale's company, else the first of the name.
                EmpresaPrimeiroSql(QStringLiteral("empresa"), q(Empresa)));
  TCFe& cfe = sat.CFe;
  cfe.Ide.numeroCaixa = 1;
  // At a till, the consumer's document: the one the till's header work row
  // keeps, else the one handed in; as stored.
  QString consumidor;
  if (sistemaDeCaixaSat()) {
    TZConnection* local = EscolheConexao(t.Sessao.Local, t.Sessao.Rede);
    if (local && !TabelaBalcaoMaquina.trimmed().isEmpty() &&
        VerificaTabela(local, TabelaBalcaoMaquina, QStringLiteral("cpf")))
      consumidor =
          kvschema::Valor(local, QStringLiteral("select cpf from ") + TabelaBalcaoMaquina + QStringLiteral(" limit 1"))
              .trimmed();
    consumidor = PrimeiroPreenchido(consumidor, CpfConsumidor.trimmed());
  }
  if (!consumidor.isEmpty())
    cfe.Dest.CNPJCPF = consumidor;
  else
    cfe.Dest.CNPJCPF = PrimeiroPreenchido(SoNumeros(cli.value(7)), SoNumeros(cli.value(8)));
  cfe.Dest.xNome = cli.value(0);
  cfe.Entrega.xLgr = cli.value(2);
  cfe.Entrega.nro = cli.value(1);
  cfe.Entrega.xCpl = cli.value(6);
  cfe.Entrega.xBairro = cli.value(3);
  cfe.Entrega.xMun = cli.value(4);
  cfe.Entrega.UF = cli.value(5);

  QStringList colunas;
  for (const char* c : kColunasItemSat) colunas << QStringLiteral("d.") + QString::fromLatin1(c);
  colunas << QStringLiteral("e.ncm") << QStringLiteral("e.tipoproduto") << QStringLiteral("e.cest");
  const QList<nfce::LinhaSelect> itens = nfce::LinhasSelect(
      rede,
      QString(QStringLiteral("select %1 from %2 d inner join estoque e on e.codigo=d.codigo and e.empresa=d.empresa "
                             "where d.numero=%3 and d.empresa=%4 and coalesce(d.tipo,'')<>'R'") +
              nfce::ForaDaTroca(QStringLiteral("d")) + QStringLiteral(" order by d.recno"))
          .arg(colunas.join(u','), det, q(Numero), q(Empresa)));
  const PadroesPisCofins padroes = LePadroesPisCofins(rede);
  const QString naturezaCab = SoNumeros(cab.value(5));
  Currency carga;
  int n = 0;
  // The lines' exact totals and the items' values at the cent, for the last item.
  double somaLinhas = 0, somaItens = 0;
  for (const nfce::LinhaSelect& linha : itens) {
    LinhaItemSat l;
    for (int i = 0; i < colunas.size(); ++i) l.insert(colunas[i].mid(2).toLower(), linha.Valores.value(i));
    cfe::TDetCollectionItem* it = cfe.Det.New();
    it->nItem = ++n;
    cfe::TProd& p = it->Prod;
    p.cProd = textoSat(l, "codigo");
    p.cEAN = textoSat(l, "codigofornecedor");
    const QString cest = textoSat(l, "cest").trimmed();
    p.xProd = cest.isEmpty() ? textoSat(l, "descricao")
                             : QStringLiteral("#%1#%2#%3").arg(cest, textoSat(l, "ncm"),
                                                               textoSat(l, "descricao"));
    it->infAdProd.clear();
    p.NCM = textoSat(l, "ncm");
    if (textoSat(l, "natureza").trimmed().isEmpty()) {
      p.CFOP = naturezaCab;
      GravaLog(t.Autor(), QStringLiteral("SAT-NATUREZA"),
               QStringLiteral("A natureza de operação no item está em branco para o código %1 com descrição %2 e "
                              "empresa %3 foi usado a natureza do cabeçalho %4 no movimento de número %5")
                   .arg(p.cProd, textoSat(l, "descricao"), Empresa, naturezaCab, Numero));
    } else {
      p.CFOP = SoNumeros(textoSat(l, "natureza"));
    }
    p.uCom = textoSat(l, "unidade");
    p.UsaTruncamento = metodoaproximacao == u"T";
    const double qtde = numeroSat(l, "qtde");
    const double preco = numeroSat(l, "precovenda");
    const double total = numeroSat(l, "total");
    p.qCom = qtde;
    p.vUnCom = preco;
    // The gross value as the device computes it: the quantity and the unit price
    // as written (the price at three places when truncating, else at two), their
    // product truncated or rounded at the cent by the item's rule. The line's
    // total below it is a discount, above it a surcharge (the item's other
    // charges), each at the cent, so the CF-e states what the customer paid.
    const double bruto = p.UsaTruncamento
                             ? TruncaDuasCasas(ArredondaQuatroCasas(qtde) * ArredondaDecimais(preco, 3))
                             : ArredondaDuasCasas(ArredondaQuatroCasas(qtde) * ArredondaDuasCasas(preco));
    double diferenca = ArredondaDuasCasas(total - bruto);
    somaLinhas += total;
    // Lines stored with fractions of a cent (two of 9,6667: 19,3334, 19,33 to
    // pay) leave a few cents between the items at the cent and what was paid:
    // the last item takes them in its discount or surcharge, so the CF-e states
    // what the sale totals (a CF-e above its payments is refused).
    if (n == itens.size()) {
      const double sobra = ArredondaDuasCasas(somaItens + bruto + diferenca - ArredondaDuasCasas(somaLinhas));
      if (std::abs(sobra) <= 0.01 * n + 0.001) diferenca = ArredondaDuasCasas(diferenca - sobra);
    }
    somaItens += bruto + diferenca;
    p.vDesc = diferenca < 0 ? Currency(-diferenca) : Currency(0);
    p.vOutro = diferenca > 0 ? Currency(diferenca) : Currency(0);
    if (!ImpostosItemCFe(t.Sessao.Apelido(), l, *it, sat.Config.emit_cRegTrib, comTabela ? &tabela : nullptr, padroes,
                         Empresa)) {
      t.VendaEnviar.clear();
      return;
    }
    carga = carga + it->Imposto.vItem12741;
  }
  const double desconto = linhaCab.Numero(3);
  cfe.Total.DescAcrEntr.vDescSubtot = desconto > 0 ? Currency(desconto) : Currency(0);
  cfe.Total.vCFeLei12741 = carga;
  // The sale's own receivables: its number, or its number with "-" and a suffix;
  // then what the till took beyond them (money received at the till writes no
  // receivable unless the workstation sends it to the finance area too). Each
  // with the type of its company's form (its own row, else the row of no
  // company), once, whatever other companies' rows of that name.
  QHash<QString, double> aReceber;
  QList<double> valores;
  for (const nfce::LinhaSelect& pg : nfce::LinhasSelect(
           rede,
           QStringLiteral("select recpag.valororiginal,formapag.tipopagamento,recpag.formapagamento from recpag "
                          "inner join formapag on formapag.recno=") +
               FormaDaEmpresaSql(QStringLiteral("fe.recno"), QStringLiteral("recpag.formapagamento"),
                                 QStringLiteral("recpag.empresa")) +
               QStringLiteral(" where recpag.Cliente like :c and "
                              "recpag.empresa=:e and recpag.tipolancamento in ('NORMAL','DISTRIBUIDOR') and ") +
               CondicaoEntradasDoDocumento(QStringLiteral("recpag.Documento"), QStringLiteral("n")) +
               // Not its freight payable ("-FR"): the shop's debt to the carrier.
               QStringLiteral(" and recpag.Documento<>:fr order by recpag.documento"),
           {{QStringLiteral("c"), QString(cliente + u'%')},
            {QStringLiteral("e"), Empresa},
            {QStringLiteral("n"), Numero},
            {QStringLiteral("fr"), FreteDoDocumento(Numero)}})) {
    cfe::TMPCollectionItem* mp = cfe.Pagto.New();
    valores << pg.Numero(0);
    mp->cMP = MeioPagamentoSat(pg.Texto(1));
    aReceber[pg.Texto(2).trimmed().toUpper()] += pg.Numero(0);
  }
  for (const nfce::PagamentoNoCaixa& c : nfce::PagoSoNoCaixa(rede, Empresa, Numero, aReceber)) {
    cfe::TMPCollectionItem* mp = cfe.Pagto.New();
    valores << c.Valor;
    mp->cMP = MeioPagamentoSat(
        nfce::PrimeiraLinhaSelect(rede,
                                  QStringLiteral("select tipopagamento from formapag where descricao=:f") +
                                      LinhaDaEmpresaSql(QStringLiteral("empresa"), QStringLiteral(":e")),
                                  {{QStringLiteral("f"), c.Forma}, {QStringLiteral("e"), Empresa}})
            .Texto(0));
  }
  // Each payment at the cent as the coupon states it, the cents their rounding
  // left on the last: they add up to what was paid (three of 6,1667 state 18,50,
  // not 18,51 with a cent of change).
  const QList<double> estados = nfce::ValoresNoCentavo(valores);
  for (int i = 0; i < estados.size(); ++i) cfe.Pagto.Items(i)->vMP = estados[i];
  t.VendaEnviar = cfe.GerarXML(true);
  executaComXmlSat(
      rede,
      QStringLiteral("insert into DanfeCFe (Empresa,maquina,numero,cliente,xmlvenda,data,NR_SAT,"
                     "ambiente) values (%1,%2,%3,%4,:xml,%5,%6,%7)")
          .arg(q(Empresa), q(t.Sessao.Maquina), q(Numero), q(cliente), DataSql(AgoraServidor(rede).DataTexto),
               q(QString::number(cfe.Ide.nserieSAT)), q(t.Config.TextoAmbiente())),
      t.VendaEnviar);
  GravaLog(t.Autor(), QStringLiteral("SAT-VENDA"),
           QStringLiteral("Gerou um XML para enviar ao equipamento SAT \r\nEmpresa [%1] "
                          "Número [%2]")
               .arg(Empresa, Numero));
  t.log(QStringLiteral("Montando XML - Estrutura terminada "));
}

namespace {

// What an authorised CF-e writes: into the sale's DanfeCFe row and on the sale.
struct CFeAutorizado {
  QString Xml, Chave, Cnf, NrSat, Serie, Ambiente;
  QVariant DataHora;  // null when the device gave none
  bool Enviado = true;  // false: the CF-e stored before, found and written again
};

// The CF-e into the sale's row and the sale stamped as a CF-e, in one posting.
// One sent now is stored only while the row holds no authorised CF-e and the
// sale no number of another note (each counted): else nothing is written, and
// what the sale holds instead is returned ("a venda [..] já tem o CF-e [..]
// guardado por outra estação"); empty when stored.
QString gravaCFeAutorizado(TZConnection* rede, const QString& Tabela, const QString& Empresa, const QString& Numero,
                           const CFeAutorizado& c) {
  const ParametrosSql venda = {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}};
  QString recusa;
  try {
    ExecutaLancamento(
        [&] {
          ParametrosSql p = venda;
          p << ParametroSql{QStringLiteral("xml"), c.Xml} << ParametroSql{QStringLiteral("chave"), c.Chave}
            << ParametroSql{QStringLiteral("cnf"), c.Cnf} << ParametroSql{QStringLiteral("sat"), c.NrSat}
            << ParametroSql{QStringLiteral("data"), DataSqlSemAspas(AgoraServidor(rede).DataTexto)}
            << ParametroSql{QStringLiteral("dh"), c.DataHora} << ParametroSql{QStringLiteral("amb"), c.Ambiente};
          if (ExecutaSqlLancamentoContando(
                  QStringLiteral("update DanfeCFe set xmlautorizado=:xml,CHV_CFE=:chave,cnf=:cnf,NR_SAT=:sat,"
                                 "data=:data,DataHora=:dh,ambiente=:amb where empresa=:e and numero=:n") +
                      (c.Enviado ? QStringLiteral(" and coalesce(xmlautorizado,'')=''") : QString()),
                  p, rede) == 0 &&
              c.Enviado)
            throw ERecusaLancamento(
                QStringLiteral("a venda [") + Numero + QStringLiteral("] já tem o CF-e [") +
                LinhasComParametros(rede,
                                    QStringLiteral("select CHV_CFE from DanfeCFe where empresa=:e and numero=:n and "
                                                   "coalesce(xmlautorizado,'')<>'' order by recno limit 1 for update"),
                                    venda)
                    .value(0)
                    .value(0) +
                QStringLiteral("] guardado por outra estação"));
          // The stamp: not over the number of another note (an NFC-e, an NF-e)
          // the sale received at another workstation meanwhile.
          ParametrosSql m = venda;
          m << ParametroSql{QStringLiteral("cnf"), c.Cnf} << ParametroSql{QStringLiteral("serie"), c.Serie}
            << ParametroSql{QStringLiteral("dh"), c.DataHora};
          if (ExecutaSqlLancamentoContando(
                  QStringLiteral("update ") + Tabela +
                      QStringLiteral(" set nf=:cnf,serie=:serie,modelo='59',emissao=:dh where empresa=:e and "
                                     "numero=:n and (nf is null or trim(leading '0' from trim(nf))='' or "
                                     "coalesce(trim(modelo),'') in ('','59'))"),
                  m, rede) == 0 &&
              c.Enviado) {
            const QList<QStringList> linhas =
                LinhasComParametros(rede,
                                    QStringLiteral("select nf,modelo from ") + Tabela +
                                        QStringLiteral(" where empresa=:e and numero=:n for update"),
                                    venda);
            // Gone from its company (switched to another, its company renamed,
            // or deleted at another workstation): it holds no note at all.
            if (linhas.isEmpty())
              throw ERecusaLancamento(QStringLiteral("a venda [") + Numero +
                                      QStringLiteral("] não está mais na empresa [") + Empresa +
                                      QStringLiteral("]: foi trocada de empresa ou excluída em outra estação"));
            const QStringList outra = linhas.value(0);
            throw ERecusaLancamento(QStringLiteral("a venda [") + Numero +
                                    QStringLiteral("] recebeu a nota fiscal [") + outra.value(0).trimmed() +
                                    QStringLiteral("] de modelo ") + outra.value(1).trimmed() +
                                    QStringLiteral(" em outra estação"));
          }
        },
        rede);
  } catch (const ERecusaLancamento& e) {
    recusa = e.mensagem();
  }
  return recusa;
}

// The CF-e this device authorised for a sale that holds another document
// (Recusa, from gravaCFeAutorizado): kept in the activity log (to be cancelled
// on the device), the cashier told what the sale keeps.
void recusaSegundoCFe(TrabalhoSat& t, const QString& Empresa, const QString& Numero, const QString& Recusa,
                      const QString& Chave, const QString& Xml) {
  t.log(QStringLiteral("CF-e não guardado: ") + Recusa);
  GravaLog(t.Autor(), QStringLiteral("SAT-VENDA Duplicada"),
           QStringLiteral("%1\r\nEmpresa [%2] Número [%3]\r\nO CF-e [%4] autorizado agora neste SAT não foi guardado "
                          "na venda:\r\n%5")
               .arg(Recusa, Empresa, Numero, Chave, Xml));
  MostraMensagem(t.Sessao.Apelido() + QStringLiteral(", ") + Recusa + QStringLiteral("; o CF-e [") + Chave +
                     QStringLiteral("] que este SAT acabou de autorizar não foi guardado na venda, cancele-o no SAT "
                                    "(ele está no log do sistema) !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

// A sale the device authorised whose answer could not be read whole: what it gave
// is kept in the sale's row (the CF-e as decoded, else the raw answer), so the
// sale is never sent a second time; the sale is stamped as a CF-e with what could
// be read; the cashier is told, and the extract printed only from a CF-e read.
bool guardaVendaNaoLida(TrabalhoSat& t, const QString& Tabela, const QString& Empresa, const QString& Numero,
                        const QString& ambiente) {
  TZConnection* rede = t.Sessao.Rede;
  TKvSAT& sat = t.Sat;
  const TCFe& cfe = sat.CFe;
  const bool lido = !sat.XmlRespostaVenda.isEmpty() && !cfe.infCFe.Id.isEmpty();
  t.Recebido = sat.XmlRespostaVenda.isEmpty() ? t.UltimaResposta : sat.XmlRespostaVenda;
  static const QRegularExpression chave44(QStringLiteral("^[0-9]{44}$"));
  const QString chave = chave44.match(cfe.infCFe.Id).hasMatch() ? cfe.infCFe.Id : QString();
  const QString cnf = lido && cfe.Ide.cNF > 0 ? CompletaZeros(cfe.Ide.cNF, 6) : QString();
  const QVariant dataHora = lido && cfe.Ide.DataHora > 0
                                ? QVariant(DataHoraSqlSemAspas(DataHoraParaTexto(cfe.Ide.DataHora)))
                                : QVariant();
  const QString serie = t.Config.SerieNota.trimmed().isEmpty() ? QStringLiteral("1") : t.Config.SerieNota.trimmed();
  if (const QString recusa = gravaCFeAutorizado(rede, Tabela, Empresa, Numero,
                                                {t.Recebido, chave, cnf,
                                                 lido ? QString::number(cfe.Ide.nserieSAT) : QString(), serie,
                                                 ambiente, dataHora});
      !recusa.isEmpty()) {
    recusaSegundoCFe(t, Empresa, Numero, recusa, chave, t.Recebido);
    return false;
  }
  const QString falha = sat.FalhaRespostaVenda;
  t.log(QStringLiteral("Autorizado XML com resposta não lida: ") + falha);
  GravaLog(t.Autor(), QStringLiteral("SAT-VENDA Autorizada"),
           QStringLiteral("O equipamento SAT autorizou a venda, mas a resposta não foi lida: %1\r\nEmpresa [%2] Número "
                          "[%3]\r\nResposta: %4")
               .arg(falha, Empresa, Numero, t.UltimaResposta));
  MostraMensagem(t.Sessao.Apelido() +
                     QStringLiteral(", o SAT autorizou a venda, mas não foi possível ler a sua resposta: ") + falha +
                     QStringLiteral(". O que o equipamento devolveu está guardado no CF-e da venda; não emita esta "
                                    "venda de novo, consulte o CF-e no SAT."),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  if (lido) {
    try {
      if (t.ConfigurarImpressao) t.ConfigurarImpressao();
      sat.ImprimirExtrato();
    } catch (const std::exception&) {
    }
  }
  return true;
}

// The server's named lock of a sale's CF-e (at most 64 characters: a hash of the
// database, company and sale).
const char* const SqlTravaCFe = "concat('kelvor-sat-',sha1(concat(database(),'|',:e,'|',:n)))";

// Sql: the lock function's call with %1 where the lock's name goes.
QString valorTravaCFe(TZConnection* Conexao, const QString& Sql, const QString& Empresa, const QString& Numero) {
  TZQuery z(Conexao);
  z.SQL.SetText(QStringLiteral("select ") + Sql.arg(QLatin1String(SqlTravaCFe)) + QStringLiteral(" as r"));
  z.ParamByName(QStringLiteral("e"))->SetAsString(Empresa);
  z.ParamByName(QStringLiteral("n"))->SetAsString(Numero);
  z.Open();
  return z.Fields(0)->AsString();
}

bool emitirCFeReservada(TrabalhoSat& t, const QString& Tabela, const QString& Empresa, const QString& Numero,
                        const QString& Registro, const QString& CpfConsumidor);

}  // namespace

bool ReservaEmissaoCFe(TZConnection* Conexao, const QString& Empresa, const QString& Numero) {
  return valorTravaCFe(Conexao, QStringLiteral("get_lock(%1,0)"), Empresa, Numero) == u"1";
}

void LiberaEmissaoCFe(TZConnection* Conexao, const QString& Empresa, const QString& Numero) {
  valorTravaCFe(Conexao, QStringLiteral("release_lock(%1)"), Empresa, Numero);
}

bool EmitirCFe(TrabalhoSat& t, const QString& Tabela, const QString& Empresa, const QString& Numero,
               const QString& Registro, const QString& CpfConsumidor) {
  TZConnection* rede = t.Sessao.Rede;
  // One workstation at a time sends a sale's CF-e: another one sending it now
  // holds the claim, and this one sends nothing.
  if (!ReservaEmissaoCFe(rede, Empresa, Numero)) {
    t.log(QStringLiteral("Venda sendo emitida em outra estação"));
    MostraMensagem(t.Sessao.Apelido() + QStringLiteral(", a venda [") + Numero +
                       QStringLiteral("] está sendo emitida no SAT em outra estação, nada foi enviado daqui; consulte "
                                      "o CF-e da venda quando ela terminar !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 0, 0);
    return false;
  }
  struct Reserva {
    TZConnection* c;
    const QString &e, &n;
    ~Reserva() {
      try {
        LiberaEmissaoCFe(c, e, n);
      } catch (...) {
      }
    }
  } reserva{rede, Empresa, Numero};
  return emitirCFeReservada(t, Tabela, Empresa, Numero, Registro, CpfConsumidor);
}

namespace {

bool emitirCFeReservada(TrabalhoSat& t, const QString& Tabela, const QString& Empresa, const QString& Numero,
                        const QString& Registro, const QString& CpfConsumidor) {
  TZConnection* rede = t.Sessao.Rede;
  TKvSAT& sat = t.Sat;
  AjustaFiscalItensVenda(Empresa, Numero);
  t.Config = LeConfiguracaoSat(Empresa);
  const QString serie = t.Config.SerieNota.trimmed().isEmpty() ? QStringLiteral("1") : t.Config.SerieNota.trimmed();
  if (!ExisteArquivoMySql(rede, QStringLiteral("select recno from DanfeCFe limit 1")) && GenericoDb)
    GenericoDb->CriaDanfeCFe(nullptr, rede);
  t.Empresa = Empresa;
  AplicaConfiguracaoSat(t.Config, sat);
  sat.Inicializar();
  // The environment configured for the company selects the row and is written into it.
  const QString ambiente = t.Config.TextoAmbiente();
  const QStringList linha = kvschema::Linha(
      rede, QStringLiteral("select recno,xmlautorizado,xmlvenda from DanfeCFe where numero=%1 and empresa=%2 and "
                           "ambiente=%3 order by recno limit 1")
                .arg(q(Numero), q(Empresa), q(ambiente)));
  const bool estrada_a = linha.isEmpty();
  const bool enviado = linha.isEmpty() || linha.value(1).trimmed().isEmpty();
  if (!enviado) {
    t.Recebido = linha.value(1);
    // Authorised already: never sent again, even when what the device gave then
    // cannot be read as a CF-e (kept as it came).
    try {
      sat.CFe.CarregarXML(t.Recebido);
    } catch (const std::exception& e) {
      MostraMensagem(t.Sessao.Apelido() +
                         QStringLiteral(", esta venda já foi autorizada pelo SAT, mas o CF-e guardado não "
                                        "pode ser lido: ") +
                         QString::fromUtf8(e.what()) + QStringLiteral(". Consulte o CF-e no SAT."),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      return false;
    }
  } else {
    if (!linha.isEmpty() && !linha.value(2).trimmed().isEmpty()) t.VendaEnviar = linha.value(2);
    MontarXMLVenda(t, Tabela, Empresa, Numero, Registro, CpfConsumidor);
    if (t.VendaEnviar.trimmed().isEmpty()) return false;
    t.log(QStringLiteral("Enviando XML"));
    t.UltimaResposta = sat.EnviarDadosVenda(t.VendaEnviar);
    if (sat.Resposta.codigoDeRetorno != 6000) {
      const TKvSATResposta& r = sat.Resposta;
      const QString inicio = t.Sessao.Apelido() + QStringLiteral(", não foi possível inicializar o SAT:'\n") +
                             t.UltimaResposta + QStringLiteral("\r\nMensagem Retorno:") + r.mensagemRetorno;
      if (estrada_a) {
        const QString texto = inicio + QStringLiteral("'\nMensagem SEFAZ:") + r.mensagemSEFAZ + u'\'';
        MostraMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
        GravaLog(t.Autor(), QStringLiteral("SAT-Venda ERRO"),
                 QStringLiteral(" Empresa [%1] Número venda: [%2]\r\n").arg(Empresa, Numero) + texto);
      } else {
        MostraMensagem(inicio + QStringLiteral("\r\nMensagem SEFAZ:") + r.mensagemSEFAZ + u'\'',
                       QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
        GravaLog(t.Autor(), QStringLiteral("SAT-Venda"),
                 QStringLiteral(" Empresa [%1] Número venda: [%2]\r\n").arg(Empresa, Numero) + t.UltimaResposta +
                     QStringLiteral("\r\n") + t.Sessao.Apelido() +
                     QStringLiteral(", não foi possível inicializar o SAT:\r\nMensagem Retorno:") + r.mensagemRetorno +
                     QStringLiteral("\r\nMensagem SEFAZ:") + r.mensagemSEFAZ);
      }
      return false;
    }
    if (!sat.FalhaRespostaVenda.isEmpty()) return guardaVendaNaoLida(t, Tabela, Empresa, Numero, ambiente);
    t.Recebido = sat.CFe.ObterXML();
  }
  TCFe& cfe = sat.CFe;
  const QString cnf = CompletaZeros(cfe.Ide.cNF, 6);
  // The authorised CF-e and the sale's stamp, together, unless another
  // workstation stored the sale's CF-e first.
  if (const QString recusa = gravaCFeAutorizado(
          rede, Tabela, Empresa, Numero,
          {cfe.ObterXML(), cfe.infCFe.Id, cnf, QString::number(cfe.Ide.nserieSAT), serie, ambiente,
           QVariant(DataHoraSqlSemAspas(DataHoraParaTexto(cfe.Ide.DataHora))), enviado});
      !recusa.isEmpty()) {
    recusaSegundoCFe(t, Empresa, Numero, recusa, cfe.infCFe.Id, cfe.ObterXML());
    return false;
  }
  t.log(QStringLiteral("Autorizado XML"));
  GravaLog(t.Autor(), QStringLiteral("SAT-VENDA Autorizada"),
           QStringLiteral("Teve um XML enviado ao equipamento SAT e autorizado \r\nEmpresa [%1] Número [%2] Chave "
                          "[%3] ")
               .arg(Empresa, Numero, cfe.infCFe.Id));
  try {
    if (t.ConfigurarImpressao) t.ConfigurarImpressao();
    t.log(QStringLiteral("Imprimindo Extrato"));
    sat.ImprimirExtrato();
  } catch (const std::exception&) {
    MostraMensagem(t.Sessao.Apelido() + QStringLiteral(", no momento estou aguardando o témino da impressão, quando a "
                                                       "impressora terminar a impressão tecle enter ou clique em OK!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clYellow, 15, 0);
    GravaLog(t.Autor(), QStringLiteral("SAT-Impressão"),
             QStringLiteral(" Empresa [%1] Número venda: [%2]\r\nA impressora teve muitos dados para sua impressão, "
                            "por esse motivo deve o sistema ter entrado em TIME-OUT, apresentando a mensagem para o "
                            "operador informando a ele para aguardar a impressão terminar para prosseguir. Se isso "
                            "não for feito porderá acontecer da impressão não sair completa")
                 .arg(Empresa, Numero));
  }
  return true;
}

}  // namespace
