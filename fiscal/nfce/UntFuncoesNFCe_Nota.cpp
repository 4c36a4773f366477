// The stored sale as the note model of its NFC-e: identification, parties, items
// and their taxes, totals, payments and additional information; and the write-back
// of the authorised note's ICMS into the sale.
#include <algorithm>

#include <QDate>
#include <QHash>
#include <QDateTime>

#include <QRegularExpression>
#include <cmath>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/KvDFeUtil.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/dfeNFeW.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/DanfeNFCe.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "platform/KvAbort.h"
#include "stock/EstMovRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "tables/TabListas.h"
#include "common/core/EntradasDoDocumento.h"
#include "db/LinhasComParametros.h"

using namespace nfce;

namespace {

double r2(double v) { return ArredondaDuasCasas(v); }

// A rate's share of a base, the exact amount rounded once to the cent, half a
// cent up: 18 % of 2,75 is 0,50, where the double product (0,4949...) gave 0,49.
double parteDe(double Base, double Aliquota) { return double(DinheiroVezes(Currency(Base), Aliquota / 100)); }

// Item Item's share (1 to Itens) of a freight shared to the cent: the cents
// divided evenly, the last item taking what is left, so the items' freights add
// up to the note's.
double parteDoFrete(double Frete, int Item, qsizetype Itens) {
  if (Itens <= 0) return 0;
  const qint64 centavos = std::llround(Frete * 100), parte = centavos / Itens;
  return double(Item >= Itens ? centavos - parte * (Itens - 1) : parte) / 100;
}

// The note's discount given on its total, spread over its items in proportion
// to their values at the cent: each item takes the rounding of the discount's
// share up to it less the rounding up to the one before, and the last what is
// left, so no item's discount comes below zero and the items' discounts add up
// to the note's, as the authority checks them.
QList<Currency> rateioDescontoNFCe(Currency Desconto, const QList<Currency>& Valores) {
  QList<Currency> partes;
  Currency soma, acumulado, dado;
  for (const Currency& v : Valores) soma = soma + v;
  for (qsizetype i = 0; i < Valores.size(); ++i) {
    acumulado = acumulado + Valores[i];
    const Currency ate = i + 1 == Valores.size() ? Desconto
                   : soma > Currency()    ? DinheiroVezes(Desconto, double(acumulado) / double(soma))
                                          : Currency();
    const Currency parte = std::max(ate - dado, Currency());
    partes << parte;
    dado = dado + parte;
  }
  return partes;
}

// "dd/mm/yyyy hh:nn:ss" or "yyyy-mm-dd hh:nn:ss" as a date-time of the model.
TDateTime dataHora(const QString& t) {
  QDateTime d = QDateTime::fromString(t.left(19), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  if (!d.isValid()) d = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!d.isValid()) d = QDateTime(QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy")), QTime());
  if (!d.isValid()) d = QDateTime(QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")), QTime());
  return d.isValid() ? ParaTDateTime(d) : 0;
}

// The sums kept over the items for the totals.
struct Somas {
  double Frete = 0, BaseST = 0, Produtos = 0, Descontos = 0, Acrescimos = 0, BaseIss = 0, Iss = 0, Pis = 0, Cofins = 0,
         Federal = 0, Importado = 0, Estadual = 0, IcmsPrimeiro = -1;
  QString TextoCombustivel;
};

bool ehCombustivel(int cfop) {
  auto entre = [&](int a, int b) { return cfop >= a && cfop <= b; };
  return entre(1651, 1653) || entre(1658, 1664) || entre(2651, 2653) || entre(2658, 2664) || entre(3651, 3653) ||
         entre(5651, 5667) || entre(6651, 6667) || cfop == 7651 || cfop == 7654 || cfop == 7667;
}

// tBand of a payment form name by its keywords, tested in order.
QString bandeira(const QString& nome, bool comTipo) {
  const QString n = nome.toLower();
  if (n.contains(QLatin1String("visa"))) return QStringLiteral("01");
  if (n.contains(comTipo ? QLatin1String("master") : QLatin1String("mastercard"))) return QStringLiteral("02");
  if (n.contains(QLatin1String("american"))) return QStringLiteral("03");
  if (n.contains(QLatin1String("sorocred"))) return QStringLiteral("04");
  if (n.contains(QLatin1String("diners"))) return QStringLiteral("05");
  if (n.contains(QLatin1String("elo"))) return QStringLiteral("06");
  if (n.contains(QLatin1String("hipercard"))) return QStringLiteral("07");
  if (n.contains(QLatin1String("aura"))) return QStringLiteral("08");
  if (n.contains(QLatin1String("cabal"))) return QStringLiteral("09");
  return QStringLiteral("99");
}

QString tPagDoTipo(const QString& tipo) {
  static const QList<QPair<QString, QString>> t{{"DINHEIRO", "01"},         {"CHEQUE", "02"},
                                                {"CRÉDITO", "03"},          {"DÉBITO", "04"},
                                                {"CRÉDITO LOJA", "05"},     {"VALE ALIMENTAÇÃO", "10"},
                                                {"VALE REFEIÇÃO", "11"},    {"VALE PRESENTE", "12"},
                                                {"VALE COMBUSTÍVEL", "13"}, {"DUPLICATA MERCANTIL", "14"},
                                                {"SEM PAGAMENTO", "90"}};
  const QString u = TipoPagamentoGuardado(tipo);
  for (const auto& p : t)
    if (p.first == u) return p.second;
  return QStringLiteral("99");
}

QString tPagDoNome(const QString& nome) {
  const QString n = nome.toLower();
  if (!n.isEmpty() && QStringLiteral("consulta cheque, cheque, cheque-pre, cheque pre, chq").contains(n))
    return QStringLiteral("02");
  if (n.contains(QLatin1String("alimenta"))) return QStringLiteral("10");
  if (n.contains(QLatin1String("refei"))) return QStringLiteral("11");
  if (n.contains(QLatin1String("presente"))) return QStringLiteral("12");
  if (n.contains(QLatin1String("combust"))) return QStringLiteral("13");
  if (n.contains(QLatin1String("loja"))) return QStringLiteral("05");
  if (n.contains(QLatin1String("duplicata"))) return QStringLiteral("14");
  if (n.contains(QLatin1String("sem pagamento"))) return QStringLiteral("90");
  return QStringLiteral("99");
}

// The ST base raised by the margin: the item's mva holds the margin already divided
// by 100 (a fraction), so the base grows by base × mva.
double comMargem(double base, double mva) { return base + base * mva; }

}  // namespace

bool ContextoNFCe::preencheNota(double TrocoVenda) {
  const ConfiguracaoCaixa caixa = config();  // the sale's settings
  TKvNFe& componente = KvNFCe();
  const QString& empresa = Ger.Empresa;
  const QString& numero = Ger.Numero;
  const QString& tabela = Ger.Tabela;
  const QString tabItens = tabela + QStringLiteral("det");
  const TdfeTipoEmissao emissao = componente.Configuracoes()->Geral()->FormaEmissao;
  const LinhaSelect linhaDoc =
      PrimeiraLinhaSelect(rede(), QStringLiteral("select recno,serie,cnf,descontototal,placa from %1 where empresa=%2 "
                                                 "and numero=%3")
                                      .arg(tabela, EntreAspas(empresa), EntreAspas(numero)));
  const QStringList& doc = linhaDoc.Textos;
  const double descontoTotal = linhaDoc.Numero(3);
  componente.NotasFiscais().Clear();
  NotaFiscal* nota = componente.NotasFiscais().Add();
  TNFe& nfe = nota->NFe;
  bool ok = false;

  // Identification.
  nfe.transp.modFrete = StrToModFrete(ok, QStringLiteral("9"));
  TIde& ide = nfe.ide;
  ide.natOp = valor(QStringLiteral("select descricao from natureza where codigo=") + EntreAspas(Prep.Cab.Natureza));
  if (ide.natOp.trimmed().isEmpty()) ide.natOp = QStringLiteral("VENDA");
  // The note's number, series and random code are text columns the program
  // writes with digits.
  ide.nNF = static_cast<int>(InteiroDoTexto(Prep.Cab.Nf).value_or(0));
  ide.serie = std::max<int>(1, static_cast<int>(InteiroDoTexto(doc.value(1)).value_or(1)));
  ide.mod = 65;
  const qint64 guardado = InteiroDoTexto(doc.value(2)).value_or(0);
  const qint64 cnf = CodigoNumericoDaNota(guardado, ide.nNF);
  if (cnf != guardado) {
    ExecutaSql(QStringLiteral("update %1 set cnf=%2 where recno=%3")
                   .arg(tabela, EntreAspas(QString::number(cnf)), EntreAspas(doc.value(0))),
               rede());
  }
  ide.cNF = static_cast<int>(cnf);
  ide.verProc = VersaoSistema.isEmpty() ? QStringLiteral("Kelvor") : VersaoSistema.left(20);
  const LinhaDanfe d = linhaDanfe(empresa, numero);
  const QString est = d.Autorizacao.toLower();
  ide.dhEmi =
      (est == u"autorizado" || est == u"nfceoffline") ? dataHora(Prep.Cab.EmissaoDataHora) : dataHora(agoraServidor());
  ide.cUF = Prep.Emit.CodigoMunicipio / 100000;
  ide.cMunFG = Prep.Emit.CodigoMunicipio;
  if (emissao != teNormal) {
    if (ConfigNFCe.MotivoContingencia.trimmed().isEmpty()) {
      fim(
          msgUsuario(QStringLiteral("para contingência é necessário preencher o motivo, data e hora que entrou em "
                                    "contingência. Operação abortada!")));
      return false;
    }
    // A stored moment that is none (null, the zero date) is the note's own
    // emission: read as 0 the note went out entering contingency in 1899.
    const QDateTime momento = nfcetela::MomentoContingencia(ConfigNFCe.DataHoraContingencia);
    ide.dhCont = momento.isValid() ? ParaTDateTime(momento) : ide.dhEmi;
    ide.xJust = ConfigNFCe.MotivoContingencia;
  }
  ide.tpEmis = emissao;
  ide.tpAmb = componente.Configuracoes()->WebServices()->Ambiente;
  for (const QString& c : Prep.Contadores) nfe.autXML.Add()->CNPJCPF = c;
  if (Prep.Contadores.isEmpty() && !emitirNfceFinalVenda(Ger.Venda)) {
    fim(nfcetela::RecusaSemAutorizadoXmlNFCe(),
        QStringLiteral("Atenção!"));
    return false;
  }
  ide.tpNF = QStringList{"CP", "DV", "EI", "CC"}.contains(numero.left(2)) ? tnfEntrada : tnfSaida;
  ide.tpImp = tiNFCe;
  ide.indFinal = cfConsumidorFinal;
  ide.indPres = pcPresencial;
  ide.finNFe = fnNormal;
  ide.procEmi = peAplicativoContribuinte;
  ide.idDest = doInterna;

  // Issuer.
  TEmit& em = nfe.emit;
  em.CNPJCPF = Prep.Emit.Cnpj;
  em.IE = Prep.Emit.Ie;
  em.xNome = Prep.Emit.RazaoSocial;
  em.xFant = Prep.Emit.Fantasia;
  em.enderEmit.xLgr = Prep.Emit.Endereco;
  em.enderEmit.nro = Prep.Emit.Numero;
  em.enderEmit.xCpl = Prep.Emit.Complemento;
  em.enderEmit.xBairro = Prep.Emit.Bairro;
  em.enderEmit.cMun = Prep.Emit.CodigoMunicipio;
  em.enderEmit.xMun = Prep.Emit.Cidade;
  em.enderEmit.UF = Prep.Emit.Uf;
  em.enderEmit.CEP = SoNumeros(Prep.Emit.Cep).toInt();
  em.enderEmit.fone = SoNumeros(Prep.Emit.Telefone);
  const QStringList cnae =
      linha(QStringLiteral("select CodigoCnae,inscricaomunicipal from empresa where descricao=") + EntreAspas(empresa));
  if (!cnae.value(1).trimmed().isEmpty()) {
    em.IM = cnae.value(1).trimmed();
    if (!cnae.value(0).trimmed().isEmpty()) em.CNAE = SoNumeros(cnae.value(0));
  }
  em.CRT = ConfigNFCe.Crt == u"1"   ? crtSimplesNacional
           : ConfigNFCe.Crt == u"2" ? crtSimplesExcessoReceita
                                    : crtRegimeNormal;

  // Recipient.
  const Destinatario& dd = Prep.Dest;
  if (!SoNumeros(dd.Cnpj).isEmpty()) nfe.dest.CNPJCPF = SoNumeros(dd.Cnpj);
  else nfe.dest.CNPJCPF = SoNumeros(dd.Cpf);
  nfe.dest.indIEDest = iieNaoContribuinte;
  if (!nfe.dest.CNPJCPF.isEmpty()) {
    nfe.dest.xNome = dd.Nome;
    nfe.dest.email = dd.Email;
    // The consumer's address goes only when it is whole (the layout's address group
    // has required fields).
    if (!dd.Endereco.isEmpty() && dd.CodigoMunicipio > 0 && !dd.Uf.isEmpty()) {
      TenderDest& a = nfe.dest.enderDest;
      a.CEP = SoNumeros(dd.Cep).toInt();
      a.xLgr = dd.Endereco;
      a.nro = dd.Numero.isEmpty() ? QStringLiteral("S/N") : dd.Numero;
      a.xBairro = dd.Bairro;
      a.cMun = dd.CodigoMunicipio;
      a.xMun = dd.Cidade;
      a.UF = dd.Uf;
      a.fone = SoNumeros(dd.Telefone);
      const QString codigoPais = valor(QStringLiteral("select codigo from pais where pais=") + EntreAspas(dd.Pais));
      if (!dd.Pais.isEmpty() && !codigoPais.isEmpty()) {
        a.xPais = dd.Pais;
        a.cPais = static_cast<int>(InteiroDoTexto(codigoPais).value_or(0));
      } else {
        a.xPais = QStringLiteral("BRASIL");
        a.cPais = 1058;
      }
    }
  }

  // Items. Each item's bases and values are taken to the cent as the note prints
  // them, before any total adds them up: the authority adds the printed values.
  Somas s;
  const QList<LinhaSelect> itens = LinhasSelect(
      rede(),
      QString(
          QStringLiteral(
              "select vlacrescimo,numero,codigo,codigofornecedor,descricao,qtde,unidade,PrecoVenda,valorfrete,tipo,"
              "despesaaduaneira,valorimportacao,total,natureza,icms,ipi,sittrib,desconto,acrescimo,vldesconto,detalhada,"
              "ReducaoBase,reducaoicmssubstituicao,IcmsSubstituicao,mva,vlipi,ipicst,empresa,recno,piscst,"
              "tipodecalculopis,pisvbc,pisppis,pisvpis,pisvaliqprod,tipodecalculopisst,pisstvbc,pisstppis,"
              "pisstvaliqprod,pisstvpis,tipodecalculocofins,cofcst,iss,cofvbc,cofpcofins,cofvcofins,cofvaliqprod,"
              "tipodecalculocofinsst,cofstvbc,cofstpcofins,cofstvcofins,cofstvaliqprod,lote,ValorAcrescimo,ValorBCIcms,"
              "ValorIcms,ValorBCIcmsST,ValorIcmsST,") +
          SqlDescontoDaLinha() +
          QStringLiteral(" as descontolinha from %1 where numero=%2 and empresa=%3 and tipo<>'R'") +
          nfce::ForaDaTroca() + QStringLiteral(" order by %4,recno"))
          .arg(tabItens, EntreAspas(numero), EntreAspas(empresa), Ger.OrdemItens));
  const QStringList nomes = QStringLiteral(
                                "vlacrescimo,numero,codigo,codigofornecedor,descricao,qtde,unidade,PrecoVenda,"
                                "valorfrete,tipo,despesaaduaneira,valorimportacao,total,natureza,icms,ipi,sittrib,"
                                "desconto,acrescimo,vldesconto,detalhada,ReducaoBase,reducaoicmssubstituicao,"
                                "IcmsSubstituicao,mva,vlipi,ipicst,empresa,recno,piscst,tipodecalculopis,pisvbc,"
                                "pisppis,pisvpis,pisvaliqprod,tipodecalculopisst,pisstvbc,pisstppis,pisstvaliqprod,"
                                "pisstvpis,tipodecalculocofins,cofcst,iss,cofvbc,cofpcofins,cofvcofins,cofvaliqprod,"
                                "tipodecalculocofinsst,cofstvbc,cofstpcofins,cofstvcofins,cofstvaliqprod,lote,"
                                "ValorAcrescimo,ValorBCIcms,ValorIcms,ValorBCIcmsST,ValorIcmsST,descontolinha")
                                .toLower()
                                .split(u',');
  const QStringList geral = linha(QStringLiteral("select cstpis,cstcofins from configgeral"));
  const QStringList opcoes =
      linha(QStringLiteral("select CalcularIcmsRetido,nfedestacaricmsnormal,NfeBaseCalculocomIpi,"
                           "nfebasecalculocomfrete,nfebasecalculocomacrescimo from empresa "
                           "where descricao=") +
            EntreAspas(empresa));
  auto opcao = [&](int i) { return opcoes.value(i).trimmed().toUpper() == u"S" || opcoes.value(i) == u"1"; };
  const bool icmsRetido = opcao(0), destacaNormal = opcao(1), baseComIpi = opcao(2), baseComFrete = opcao(3),
             baseComAcrescimo = opcao(4);
  const QString sistema = sistemaAtivo(Ger.Venda).toUpper();
  int nItem = 0;
  Ger.LinhasDosItens.clear();
  for (const LinhaSelect& l : itens) {
    auto v = [&](const char* c) { return l.Texto(nomes.indexOf(QLatin1String(c))); };
    auto n = [&](const char* c) { return l.Numero(nomes.indexOf(QLatin1String(c))); };
    const QString codigo = v("codigo");
    const QString descricao = v("descricao").trimmed();
    if (descontoTotal > 0 && n("vldesconto") > 0) {
      fim(msgUsuario(
          QStringLiteral("quando houver desconto ele deve ser informado no item ou no total da nota nao pode "
                         "ser lançado nas 2 situações. Operação abortada!")));
      return false;
    }
    TDetCollectionItem* det = nfe.det.Add();
    Ger.LinhasDosItens << v("recno");
    TProd& p = det->prod;
    p.nItem = ++nItem;
    QString cfop = v("natureza").trimmed();
    if (cfop.isEmpty()) {
      if (caixa.cfopobrigatorionositens) {
        // The screen's text quotes the description in single quotes and opens the
        // option's name without closing it, as the screen always said it.
        fim(msgUsuario(Ger.Tela ? QStringLiteral("informe CFOP do item '") + descricao +
                                      QStringLiteral("' ou configure a opção \"Obrigatório preenchimento do CFOP dos "
                                                     "itens nas movimentações pertinentes. Operação abortada!")
                                : QStringLiteral("informe CFOP do item \"") + descricao +
                                      QStringLiteral("\" ou configure a opção \"Obrigatório preenchimento do CFOP dos "
                                                     "itens nas movimentações pertinentes\". Operação abortada!")));
        return false;
      }
      cfop = Prep.Cab.Natureza;
    }
    p.CFOP = SoNumeros(cfop).left(6);
    const int cfopNum = p.CFOP.toInt();
    if (ehCombustivel(cfopNum)) {
      const QStringList anp = linha(QStringLiteral("select codigoanp,pisanp.descricao from estoque left join pisanp on "
                                                   "pisanp.codigo=estoque.codigoanp where estoque.empresa=%1 and "
                                                   "estoque.codigo=%2")
                                        .arg(EntreAspas(empresa), EntreAspas(codigo)));
      // The codes below are texts of the registers; one that is no number is none.
      p.comb.cProdANP = static_cast<int>(InteiroDoTexto(anp.value(0)).value_or(0));
      p.comb.UFCons = Prep.Dest.Uf.isEmpty() ? Prep.Emit.Uf : Prep.Dest.Uf;
      p.comb.descANP = anp.value(1).left(95);
      if (p.comb.cProdANP > 0) {
        const LinhaSelect bomba = PrimeiraLinhaSelect(
            rede(), QStringLiteral("select recno,bomba,tanque,iniciolitros,fimlitros from moviment where empresa=%1 "
                                   "and numero=%2")
                        .arg(EntreAspas(empresa), EntreAspas(numero)));
        const QStringList& b = bomba.Textos;
        if (!b.isEmpty()) {
          p.comb.encerrante.nBico = static_cast<int>(InteiroDoTexto(b.value(1)).value_or(0));
          // The nozzle of the note's company: each company names its own nozzles,
          // and another's of the same name sits on another pump.
          const auto mec = static_cast<qint64>(
              NumeroSelect(rede(), QStringLiteral("select bombamecanica from bomba where empresa=:empresa and nome=:nome"),
                           {{QStringLiteral("empresa"), empresa}, {QStringLiteral("nome"), b.value(1)}}));
          p.comb.encerrante.nBomba = mec > 0 ? static_cast<int>(mec) : 1;
          p.comb.encerrante.nTanque = static_cast<int>(InteiroDoTexto(b.value(2)).value_or(0));
          p.comb.encerrante.vEncIni = std::trunc(bomba.Numero(3));
          p.comb.encerrante.vEncFin = std::trunc(bomba.Numero(4));
          // One pass over the markers: the nozzle's name is the shop's own text; the
          // readings as whole numbers, never in exponent form.
          s.TextoCombustivel =
              QStringLiteral("nBico:%1 vEncIni:%2 vEncFin:%3 ")
                  .arg(b.value(1), QString::number(static_cast<qint64>(double(p.comb.encerrante.vEncIni))),
                       QString::number(static_cast<qint64>(double(p.comb.encerrante.vEncFin))));
        }
      }
    }
    p.cProd = codigo;
    const QString fornecedor = v("codigofornecedor").trimmed();
    p.cEAN = QStringLiteral("SEM GTIN");
    if (!fornecedor.isEmpty() && caixa.nfceenviarcodfornecedor && SoNumeros(fornecedor) == fornecedor &&
        fornecedor.size() >= 8 &&
        valor(QStringLiteral("select recno from seriecp where codigobarra=%1 and codigo=%2 and empresa=%3")
                  .arg(EntreAspas(fornecedor), EntreAspas(codigo), EntreAspas(empresa)))
            .isEmpty())
      p.cEAN = fornecedor;
    p.cEANTrib = p.cEAN;
    const QString detalhada = v("detalhada").trimmed().isEmpty() ? descricao : v("detalhada").trimmed();
    if (sistema == u"DURUDUD" || sistema == u"BRISVEL") {
      p.xProd = descricao;
    } else if (Prep.DescricaoResumida || caixa.nfeexibirseriaisitens) {
      QString seriais;
      if (caixa.nfeexibirseriaisitens) {
        // The serials of an entry are those it brought in; of any other document,
        // those it took out.
        const QString serie = QStringList{"CP", "DV", "EI", "CC"}.contains(numero.left(2)) ? QStringLiteral("seriecp")
                                                                                           : QStringLiteral("serievn");
        const QStringList sv = kvschema::Coluna(
            rede(), QStringLiteral("SELECT codigobarra from %1 where codigo=%2 and numero=%3 and empresa=%4")
                        .arg(serie, EntreAspas(codigo), EntreAspas(numero), EntreAspas(empresa)));
        if (!sv.isEmpty()) seriais = QStringLiteral("Seriais: ") + sv.join(QStringLiteral(" | "));
      }
      if (!seriais.isEmpty()) {
        p.xProd = descricao.left(120) + QStringLiteral("\r\n") + seriais;
        det->infAdProd = v("detalhada");
      } else if (Prep.DescricaoResumida) {
        p.xProd = descricao;
        det->infAdProd = v("detalhada");
      } else {
        p.xProd = detalhada.left(120);
      }
    } else {
      p.xProd = detalhada.left(120);
    }
    if (!v("lote").trimmed().isEmpty()) {
      const QString validade = valor(QStringLiteral("select validade from validade where lote=%1 and codigo=%2 and "
                                                    "empresa=%3")
                                         .arg(EntreAspas(v("lote")), EntreAspas(codigo), EntreAspas(empresa)));
      if (!validade.isEmpty())
        p.xProd += QStringLiteral("\rLote        |  DtVal\r") + v("lote").left(10).rightJustified(10) +
                   QStringLiteral(" | ") + validade;
    }
    if (Prep.EnviaNumPedido) p.xPed = Ger.Placa;
    const double total = n("total");
    // The item's discount, surcharge and freight go into its tags at the cent,
    // and its gross value follows from them, so the note's totals, which add the
    // items' values, are the sums of what each item carries (a terminal stores
    // them with fractions of a cent).
    const double acrescimo = r2(n("vlacrescimo"));
    // The line's whole discount: a consigned line holds it for each unit.
    p.vDesc = r2(n("descontolinha"));
    p.qCom = n("qtde");
    p.qTrib = n("qtde");
    p.uCom = v("unidade").trimmed();
    p.uTrib = p.uCom;
    p.vUnCom = n("precovenda");
    p.vUnTrib = p.vUnCom;
    if (acrescimo > 0) {
      p.vProd = total + double(p.vDesc) - acrescimo;
      p.vOutro = acrescimo;
    } else {
      p.vProd = total + double(p.vDesc);
    }
    p.indTot = itSomaTotalNFe;
    // The item's own freight, or its share of the freight typed on the screen.
    const double freteItem = Prep.FreteRateado >= 0 ? parteDoFrete(Prep.FreteRateado, nItem, itens.size())
                                                    : r2(n("valorfrete"));
    if (freteItem > 0) p.vFrete = freteItem;
    s.Frete += freteItem;
    s.Produtos += r2(double(p.vProd));
    s.Descontos += double(p.vDesc);
    s.Acrescimos += acrescimo;

    const QStringList prod = linha(QStringLiteral("select recno,ncm,CodigoFabricanteImportacao,CEST,tipoproduto,"
                                                  "codigoservico,codigocnae,cBenef from estoque where codigo=%1 and "
                                                  "empresa=%2")
                                       .arg(EntreAspas(codigo), EntreAspas(empresa)));
    QString codServico, cnaeItem;
    bool servico = false;
    if (!prod.isEmpty()) {
      if (!prod.value(7).trimmed().isEmpty()) p.cBenef = prod.value(7).trimmed();
      p.NCM = SoNumeros(prod.value(1)).trimmed();
      if (!prod.value(3).trimmed().isEmpty()) p.CEST = SoNumeros(prod.value(3));
      codServico = prod.value(5).trimmed();
      cnaeItem = prod.value(6).trimmed();
      const QString tp = prod.value(4).trimmed();
      servico = tp == u"Serviço" || tp == u"Locação";
    }
    if (Ger.TabelaIbpt && !p.NCM.isEmpty()) {
      const RegistroIBPTax* r = TabelaIBPTax.Procura(p.NCM, servico ? 1 : 0);
      if (r) {
        // Each part at the cent, and the item's burden their sum: the note's total
        // and its additional information add up the same parts, so the items add
        // up to the total the authority checks them against.
        double t = 0;
        const auto parte = [&](double aliq, double& soma) {
          if (aliq <= 0) return;
          const double v = parteDe(total, aliq);
          t += v;
          soma += v;
        };
        parte(r->Nacional, s.Federal);
        parte(r->Importado, s.Importado);
        parte(r->Estadual, s.Estadual);
        det->imposto.vTotTrib = r2(t);
      } else {
        Ger.ItemSemIbpt = true;
        static const QString sistemas = QStringLiteral("PET,FRENTE DE CAIXA,TEMERI,VIRIR,OFICINA,DURUDUD,BRISVEL");
        if (!(!sistema.isEmpty() && sistemas.contains(sistema)) && !emitirNfceFinalVenda(Ger.Venda) && Ger.Interativo &&
            MostraMensagem(QStringLiteral("Não foi encontrado o código %1 válido para o item \"%2\" no cadastro de "
                                          "estoque. Deseja continuar?")
                               .arg(servico ? QStringLiteral("NBS") : QStringLiteral("NCM"), descricao),
                           QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM") {
          MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
          return false;
        }
      }
    } else {
      Ger.ItemSemIbpt = true;
    }
    if (!servico && (Ger.Interativo || Ger.ConfereNcmSempre) && p.NCM.size() != 2 && p.NCM.size() != 8 && p.NCM.size() != 9) {
      fim(msgUsuario(QStringLiteral("Verifique o item de código interno [%1] ele está com o tamanho do código NCM "
                                    "diferente do permitido(2 ou 8) ou em branco,")
                         .arg(codigo)));
      return false;
    }
    if (Prep.CamposVeiculos) p.veicProd = TveicProd();
    const QString sittrib = nfcetela::CodigoTributarioDigitado(v("sittrib"), ConfigNFCe.Crt == u"1");
    if (sittrib.isEmpty()) {
      MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
      if (Ger.Interativo)
        avisa(msgUsuario(QStringLiteral("Verifique o item de código interno [%1] ele está sem o código tributário! "
                                        "Operação abortada!")
                             .arg(codigo)));
      return false;
    }

    // A tax code outside its table refuses the note, naming the item: read as
    // the table's first value it would send a tax code nobody chose.
    const auto recusaCodigo = [&](const QString& Campo, const QString& Codigo) {
      fim(msgUsuario(nfcetela::TextoCodigoForaDaTabela(codigo, Campo, Codigo)));
      return false;
    };
    const QString campoIcms = QStringLiteral("o código tributário (CST/CSOSN)");
    TImposto& imp = det->imposto;
    if (servico && !codServico.isEmpty()) {
      TISSQN& iss = imp.ISSQN;
      iss.vBC = total;
      iss.vAliq = n("iss");
      iss.vISSQN = parteDe(total, n("iss"));
      iss.cListServ = codServico;
      iss.cServico = cnaeItem;
      iss.cMunFG = Prep.Emit.CodigoMunicipio;
      iss.cMun = Prep.Emit.CodigoMunicipio;
      iss.cPais = 1058;
      iss.indIncentivo = iicNao;
      iss.indISS = StrToIndISS(ok, QStringLiteral("1"));
      s.Iss += double(iss.vISSQN);
      s.BaseIss += total;
    } else {
      TICMS& icms = imp.ICMS;
      const double aliq = n("icms"), reducao = n("reducaobase"), st = n("icmssubstituicao"),
                   reducaoSt = n("reducaoicmssubstituicao"), mva = n("mva"), ipi = n("vlipi"), frete = freteItem;
      icms.orig = StrToOrig(ok, sittrib.left(1));
      const bool origemNaTabela = ok;
      const bool baseIpi =
          (baseComIpi && !Prep.Dest.Cpf.isEmpty()) ||
          (!Prep.Dest.Atividade.isEmpty() && caixa.atividadenfeipibaseicms.contains(Prep.Dest.Atividade));
      auto basePropria = [&](bool comAcrescimo) {
        double b = 0;
        if (aliq > 0) b = baseIpi ? total + ipi : baseComFrete ? total + frete : total;
        if (comAcrescimo && baseComAcrescimo) b += Prep.Cab.Acrescimo;
        return b;
      };
      if (sittrib.size() >= 4) {
        if (ConfigNFCe.Crt != u"1") {
          const QString t = msgUsuario(QStringLiteral("o código CRT deve ser 1 para empresa (%1) for do regime simples "
                                                      "Nacional. Vá na aba configuração / certificado e mude para 1!")
                                           .arg(empresa));
          if (semDialogos()) GravaLog(QStringLiteral("NFCe Codigo CRT"), t);
          else avisa(t);
          MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
          return false;
        }
        const QString csosn = sittrib.right(3);
        icms.CSOSN = StrToCSOSNIcms(ok, csosn);
        if (!ok || !origemNaTabela || sittrib.size() != 4) return recusaCodigo(campoIcms, sittrib);
        if (csosn == u"101" || csosn == u"201" || csosn == u"203") {
          if (aliq > 0 && total > 0) {
            icms.pCredSN = aliq;
            icms.vCredICMSSN = parteDe(total, aliq);
          }
        } else if (csosn == u"202" || csosn == u"900") {
          double b = basePropria(false);
          if (aliq > 0) {
            b -= b * reducao / 100;
            icms.vBC = r2(b);
            icms.pRedBC = reducao;
            icms.pICMS = aliq;
            icms.modBC = dbiValorOperacao;
            icms.vICMS = parteDe(double(icms.vBC), aliq);
          }
        }
        if (st > 0) {
          icms.pMVAST = mva * 100;
          icms.pICMSST = st;
          icms.pRedBCST = reducaoSt;
          double b = comMargem(ipi + total, mva);
          b -= b * reducaoSt / 100;
          icms.vBCST = r2(b);
          const double bst = double(icms.vBCST);
          icms.vICMSST =
              icmsRetido ? r2(parteDe(bst, st) - double(icms.vICMS) - double(icms.vCredICMSSN)) : parteDe(bst, st);
        }
      } else {
        if (ConfigNFCe.Crt != u"3") {
          avisa(msgUsuario(QStringLiteral("o código CRT deve ser 3 para empresa (%1) do Regime Normal. Vá na aba "
                                          "configuração/Certificado e mude para 3!")
                               .arg(empresa)));
          MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
          return false;
        }
        icms.CST = StrToCSTICMS(ok, sittrib.mid(1, 2));
        if (!ok || !origemNaTabela || sittrib.size() != 3) return recusaCodigo(campoIcms, sittrib);
        const bool entrada = QStringList{"CP", "CC", "DF"}.contains(numero.left(2));
        if (!entrada) {
          double b = basePropria(true);
          if (aliq > 0) {
            b -= b * reducao / 100;
            icms.vBC = r2(b);
            icms.pRedBC = reducao;
            icms.pICMS = aliq;
            icms.vICMS = parteDe(double(icms.vBC), aliq);
          }
          if (st > 0) {
            icms.pMVAST = mva * 100;
            double bst = total + (baseComFrete ? frete + s.Frete : 0);
            bst -= bst * reducaoSt / 100;
            icms.pRedBCST = reducaoSt;
            bst = r2(comMargem(bst + ipi, mva));
            icms.vBCST = bst;
            icms.pICMSST = st;
            // The substitution's share of its base at the cent as the item's own
            // ICMS is, before the own ICMS (already at the cent) comes off.
            const double calculado = parteDe(bst, st) - double(icms.vICMS);
            icms.vICMSST = icmsRetido ? r2(std::abs(calculado)) : parteDe(bst, st);
            icms.vBCSTRet = bst;
            icms.vICMSSTRet = r2(std::abs(calculado));
            if (CstTemSubstituicao(sittrib)) s.BaseST += bst;
          }
        } else if (aliq > 0) {
          const double b = r2(total - total * reducao / 100 + (baseComFrete ? s.Frete + frete : 0));
          icms.vBC = b;
          icms.vICMS = parteDe(b, aliq);
          icms.pICMS = aliq;
        }
        if (destacaNormal) {
          icms.vBC = 0;
          icms.pICMS = 0;
          icms.vICMS = 0;
        }
      }
      if (sittrib.size() >= 4 && destacaNormal) {
        icms.vBC = 0;
        icms.pICMS = 0;
        icms.vICMS = 0;
      }
      if (aliq > 0 && s.IcmsPrimeiro < 0) s.IcmsPrimeiro = aliq;
    }

    // PIS and COFINS.
    auto contribuicao = [&](const char* cstCol, const char* tipoCol, const char* bc, const char* aliqCol,
                            const char* valorCol, const char* aliqProd, const QString& padrao, auto& grupo,
                            auto setAliq, double& soma) -> bool {
      const QString cst = v(cstCol).trimmed();
      if (cst.isEmpty()) {
        if (padrao.trimmed().isEmpty()) {
          avisa(
              msgUsuario(QStringLiteral("defina código CST padrão para PIS e COFINS nas configurações gerais do "
                                        "sistema aba Nota Fiscal Eletrônica.")));
          throw EAbort();
        }
        return false;
      }
      const QString tipo = v(tipoCol).trimmed().toUpper();
      if (tipo == u"PERCENTUAL" && n(bc) > 0 && n(aliqCol) > 0 && n(valorCol) > 0) {
        grupo.vBC = n(bc);
        setAliq(n(aliqCol));
      } else if (tipo == u"EM VALOR" && n("qtde") > 0 && n(aliqProd) > 0 && n(valorCol) > 0) {
        grupo.qBCProd = n("qtde");
        grupo.vAliqProd = n(aliqProd);
      } else {
        return true;
      }
      // At the cent, as the item carries it: the note's total is the sum of its items'.
      soma += r2(n(valorCol));
      return true;
    };
    // The item's own code, or the settings' one when it has none: a code without
    // its leading zero read with it.
    const auto cstContribuicao = [&](bool DoItem, const char* Coluna, const QString& Padrao, const char* Imposto,
                                     auto Converte, auto& Cst) {
      const QString lido = nfcetela::CstContribuicaoDigitado(DoItem ? v(Coluna) : Padrao);
      Cst = Converte(ok, lido);
      if (ok) return true;
      return recusaCodigo(nfcetela::CampoCstContribuicao(QLatin1String(Imposto), DoItem), lido);
    };
    const bool pisDoItem = contribuicao("piscst", "tipodecalculopis", "pisvbc", "pisppis", "pisvpis", "pisvaliqprod",
                                        geral.value(0), imp.PIS, [&](double a) { imp.PIS.pPIS = a; }, s.Pis);
    if (!cstContribuicao(pisDoItem, "piscst", geral.value(0), "PIS", StrToCSTPIS, imp.PIS.CST)) return false;
    if (pisDoItem && (double(imp.PIS.vBC) > 0 || double(imp.PIS.qBCProd) > 0)) imp.PIS.vPIS = r2(n("pisvpis"));
    const bool cofinsDoItem =
        contribuicao("cofcst", "tipodecalculocofins", "cofvbc", "cofpcofins", "cofvcofins", "cofvaliqprod",
                     geral.value(1), imp.COFINS, [&](double a) { imp.COFINS.pCOFINS = a; }, s.Cofins);
    if (!cstContribuicao(cofinsDoItem, "cofcst", geral.value(1), "COFINS", StrToCSTCOFINS, imp.COFINS.CST))
      return false;
    if (cofinsDoItem && (double(imp.COFINS.vBC) > 0 || double(imp.COFINS.qBCProd) > 0))
      imp.COFINS.vCOFINS = r2(n("cofvcofins"));

    // ICMS values typed by hand.
    TICMS& icms = imp.ICMS;
    if (!v("valorbcicms").isEmpty()) icms.vBC = r2(n("valorbcicms"));
    if (!v("valoricms").isEmpty()) icms.vICMS = r2(n("valoricms"));
    if (!v("valorbcicmsst").isEmpty()) icms.vBCST = r2(n("valorbcicmsst"));
    if (!v("valoricmsst").isEmpty()) icms.vICMSST = r2(n("valoricmsst"));
    icms.vBCSTRet = double(icms.vBCST);
    icms.vICMSSTRet = r2(std::abs(double(icms.vICMSST) - double(icms.vICMS)));
  }

  // A discount given on the note's total goes onto its items (which then carry
  // none of their own), so the note's discount is the sum of theirs.
  if (ArredondaDinheiro(Currency(descontoTotal)) > Currency() && nfe.det.Count() > 0) {
    QList<Currency> valores;
    for (int i = 0; i < nfe.det.Count(); ++i) {
      const TProd& pr = nfe.det.GetItem(i)->prod;
      valores << pr.vProd - pr.vDesc + pr.vOutro;
    }
    const QList<Currency> partes = rateioDescontoNFCe(ArredondaDinheiro(Currency(descontoTotal)), valores);
    for (int i = 0; i < nfe.det.Count(); ++i) {
      TProd& pr = nfe.det.GetItem(i)->prod;
      pr.vDesc = pr.vDesc + partes.value(i);
      s.Descontos += double(partes.value(i));
    }
  }

  // Totals.
  MostraProgresso(QString(), QStringLiteral("andamento"), QStringLiteral("Totalizando nota..."), 1, 0);
  const TotaisImpostos totais =
      CalculaIcmsMovimento(caixa, tabItens, Ger.Cliente, empresa, numero, Prep.Cab.Acrescimo, Prep.Cab.Importacao,
                           QString(), rede());
  const LinhaSelect linhaCab = PrimeiraLinhaSelect(
      rede(), QStringLiteral("select ValorBCIcms,ValorIcms,ValorBCIcmsST,ValorIcmsST,total,emissao,descontototal,"
                             "totaltroca,observacao from %1 where empresa=%2 and numero=%3")
                  .arg(tabela, EntreAspas(empresa), EntreAspas(numero)));
  const QStringList& cab = linhaCab.Textos;
  TICMSTot& t = nfe.total.ICMSTot;
  // The totals add up the values each item's group carries, as the authority
  // checks them: decided by the item's code as the group was built (a Simples
  // code stored without its origin read as a CSOSN, not as a CST by its last
  // two digits; a CSOSN 202 carries no own ICMS).
  double bc = 0, vicms = 0, bcst = 0, vst = 0, frete = 0, outro = 0;
  for (int i = 0; i < nfe.det.Count(); ++i) {
    const TDetCollectionItem* it = nfe.det.GetItem(i);
    if (IcmsProprioNoXml(nfe, it->imposto.ICMS)) {
      bc += double(it->imposto.ICMS.vBC);
      vicms += double(it->imposto.ICMS.vICMS);
    }
    if (IcmsSTNoXml(nfe, it->imposto.ICMS)) {
      bcst += double(it->imposto.ICMS.vBCST);
      vst += double(it->imposto.ICMS.vICMSST);
    }
    frete += double(it->prod.vFrete);
    outro += double(it->prod.vOutro);
  }
  t.vBC = bc;
  t.vICMS = vicms;
  t.vBCST = bcst;
  t.vST = vst;
  if (totais.TotalIpi > 0 && s.BaseST > 0 && !icmsRetido)
    avisa(
        msgUsuario(QStringLiteral("utilizando ICMS-ST, IPI e não marcada a opção (Calcular ICMS Retido) o retorno da "
                                  "secretaria será: Total da BC ICMS-ST difere do somatório.")));
  t.vProd = s.Produtos;
  t.vIPI = 0;  // no IPI group in an NFC-e item
  t.vII = 0;
  t.vPIS = s.Pis;
  t.vCOFINS = s.Cofins;
  Currency descontos;
  for (int i = 0; i < nfe.det.Count(); ++i) descontos = descontos + nfe.det.GetItem(i)->prod.vDesc;
  t.vDesc = descontos;
  t.vFrete = frete;
  t.vOutro = outro;
  t.vNF = linhaCab.Numero(4);
  // The note's value is the movement's total, which its payments pay; the cent
  // its items carry beyond it goes into the last item (three of 9,6667: 29,0001
  // to pay, 29,00 stated). A freight typed on the NFC-e screen joins the
  // note's value there, which then settles the cents itself.
  if (s.Iss <= 0 && Prep.FreteRateado < 0) nfcetela::AcertaCentavosDoValorDaNota(nfe);
  if (s.Iss > 0) {
    nfe.total.ISSQNtot.vServ = s.BaseIss;
    nfe.total.ISSQNtot.vBC = s.BaseIss;
    nfe.total.ISSQNtot.vISS = s.Iss;
    nfe.total.ISSQNtot.dCompet = dataHora(cab.value(5));
  }
  const double tributos = s.Federal + s.Importado + s.Estadual;
  if (tributos > 0) t.vTotTrib = tributos;

  // Additional information.
  QString infCpl;
  const bool observacaoPadrao =
      valor(QStringLiteral("select nfeobservacaopadrao from empresa where descricao=") + EntreAspas(empresa))
          .trimmed()
          .toUpper() == u"S";
  if (observacaoPadrao) {
    const QString obs = cab.value(8);
    QString texto;
    if (obs.contains(QLatin1String("Documento emitido por ME ou EPP optante pelo simples nacional,"))) {
      texto = obs;
    } else {
      const QString simples =
          QStringLiteral(
              "Documento emitido por ME ou EPP optante pelo simples nacional, não gera direito a crédito "
              "fiscal de IPI. Permite o aproveitamento de crédito de icms no valor de R$") +
          FormatFloat(QStringLiteral("#,##0.00"), linhaCab.Numero(1)) +
          QStringLiteral(" correspondente a aliquota de ") +
          FormatFloat(QStringLiteral("0.00"), std::max(0.0, s.IcmsPrimeiro)) +
          QStringLiteral("% nos termos do artigo 23 da lei complementar nº 123, de 2006");
      texto = obs.trimmed().isEmpty() ? simples : obs + QStringLiteral("\n\r") + simples;
      ExecutaSql(QStringLiteral("update %1 set observacao=%2 where empresa =%3 and numero=%4")
                     .arg(tabela, EntreAspas(texto), EntreAspas(empresa), EntreAspas(numero)),
                 rede());
    }
    infCpl = s.TextoCombustivel.isEmpty() ? texto : s.TextoCombustivel + QStringLiteral("\r\n") + texto;
  } else {
    const QString obs = Prep.Observacoes.join(QStringLiteral("\r\n"));
    infCpl = s.TextoCombustivel.isEmpty() ? obs : s.TextoCombustivel + QStringLiteral("\r\n") + obs;
  }
  if (tributos > 0)
    infCpl = QStringLiteral("Valor Aproximado dos Tributos R$ : ") + QStringLiteral(" Federal importação ") +
             FormatFloat(QStringLiteral("#,##0.00"), s.Importado) + QStringLiteral(" Federal Nacional ") +
             FormatFloat(QStringLiteral("#,##0.00"), s.Federal) + QStringLiteral(" Estadual ") +
             FormatFloat(QStringLiteral("#,##0.00"), s.Estadual) + QStringLiteral(" Fonte: IBPT") +
             QStringLiteral("\r\n") + infCpl;
  nfe.infAdic.infCpl = infCpl.trimmed();
  if (Ger.ItemSemIbpt)
    GravaLog(QStringLiteral("NFC"), QStringLiteral("Gerando nota com item sem NCM válido pelo usuário %1 para %2 "
                                                   "Número da nota fiscal %3")
                                        .arg(usuarioDe(Ger.Venda), numero, Prep.Cab.Nf));

  // Payments.
  MostraProgresso(QString(), QStringLiteral("andamento"), QStringLiteral("Informando pagamentos..."), 1, 0);
  const QString placa = Ger.Placa.trimmed().isEmpty() ? QStringLiteral("1xb23zsd4") : Ger.Placa.trimmed();
  // The sale's own entries (its number or the origin's, alone or with "-" and a suffix).
  const QList<LinhaSelect> receber = LinhasSelect(
      rede(),
      QStringLiteral("select recno,datapagamento,formapagamento,Documento,datavencimento,valorprevisto,"
                     "valororiginal,numerodocumento from recpag where Cliente=:c and empresa=:e and "
                     "(tipolancamento='NORMAL' or tipolancamento='DISTRIBUIDOR' )and(") +
          CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("n")) + QStringLiteral(" or ") +
          CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("p")) +
          QStringLiteral(") order by documento"),
      {{QStringLiteral("c"), Ger.Cliente}, {QStringLiteral("e"), empresa}, {QStringLiteral("n"), numero},
       {QStringLiteral("p"), placa}});
  // Money taken at the till is kept in caixa, not as a receivable (unless the
  // workstation sends it to the finance area too): what the till took of a form
  // beyond that form's receivables was paid on the spot, and is a payment of
  // its own.
  QList<LinhaSelect> pagamentos = receber;
  QHash<QString, double> aReceber;
  for (const LinhaSelect& r : receber) aReceber[r.Texto(2).trimmed().toUpper()] += r.Numero(6);
  for (const PagamentoNoCaixa& c : PagoSoNoCaixa(rede(), empresa, numero, aReceber, Ger.Placa)) {
    const QString data = c.Data.isEmpty() ? QStringLiteral("1") : c.Data;
    pagamentos << LinhaSelect{{QString(), data, c.Forma, QString(), data, QString::number(c.Valor),
                               QString::number(c.Valor), QString()},
                              {QVariant(), data, c.Forma, QVariant(), data, c.Valor, c.Valor, QString()}};
  }
  TdfeIndicadorPagamento indPag = ipOutras;
  QList<double> valoresPagos;
  for (int i = 0; i < pagamentos.size(); ++i) {
    const QStringList& r = pagamentos[i].Textos;
    const bool pago = !r.value(1).trimmed().isEmpty() && !r.value(1).startsWith(QLatin1String("0000"));
    if (i == 0 && pago) indPag = ipVista;
    if (!pago) indPag = ipPrazo;
    const QString forma = r.value(2).trimmed();
    // The note's company's form (its own row, else the row of no company).
    const QStringList fp =
        PrimeiraLinhaSelect(rede(),
                            QStringLiteral("select tipopagamento,TefRedeCartao,cgc from FormaPag where Descricao=:d") +
                                LinhaDaEmpresaSql(),
                            {{QStringLiteral("d"), forma}, {QStringLiteral("empresa"), empresa}})
            .Textos;
    const QString tipo = fp.value(0).trimmed();
    const double vOriginal = pagamentos[i].Numero(6);
    if (vOriginal <= 0) {
      avisa(tipo.isEmpty() ? QStringLiteral("Valor previsto da duplicata incorreto ou forma de pagamento associada não "
                                            "encontrada !!!")
                           : QStringLiteral("Valor previsto da duplicata incorreto ou forma de pagamento associada não "
                                            "encontrada !!!."),
            QStringLiteral("Atenção!"));
      throw EAbort();
    }
    TpagCollectionItem* pg = nfe.pag.Add();
    QString tPag, tBand;
    bool cartao = false;
    const bool tef = !fp.value(1).trimmed().isEmpty();
    if (!tipo.isEmpty()) {
      tPag = tPagDoTipo(tipo);
      cartao = tef || tPag == u"03" || tPag == u"04";
      if (cartao) {
        pg->tpIntegra = tef ? tinIntegrado : tinNaoIntegrado;
        tBand = bandeira(forma, true);
      }
    } else if (forma.toLower().contains(QLatin1String("dinheiro"))) {
      tPag = QStringLiteral("01");
    } else if (tef) {
      tPag = indPag != ipVista ? QStringLiteral("03") : QStringLiteral("04");
      cartao = true;
      pg->tpIntegra = tinIntegrado;
      tBand = bandeira(forma, false);
    } else {
      tPag = tPagDoNome(forma);
    }
    pg->tPag = StrToFormaPagamento(ok, tPag);
    if (tPag == u"99") pg->xPag = forma.isEmpty() ? QStringLiteral("Outros") : forma.left(60);
    if (cartao) {
      pg->CNPJ = SoNumeros(fp.value(2));
      pg->cAut = r.value(7).trimmed();
      pg->tBand = StrToBandeiraCartao(ok, tBand);
    }
    valoresPagos << vOriginal;
  }
  // At the cent, as the note states them, the cents their rounding left on the
  // last one: the change below is what the stated payments pay beyond the note,
  // as the authority checks it.
  const QList<double> estados = ValoresNoCentavo(valoresPagos);
  for (int i = 0; i < estados.size(); ++i) nfe.pag.GetItem(nfe.pag.Count() - estados.size() + i)->vPag = estados[i];
  if (linhaCab.Numero(7) > 0) {
    TpagCollectionItem* pg = nfe.pag.Add();
    pg->tPag = StrToFormaPagamento(ok, QStringLiteral("99"));
    pg->xPag = QStringLiteral("Troca");
    pg->vPag = r2(linhaCab.Numero(7));
  }
  // The change: what was paid beyond the note's value.
  double pagos = 0;
  for (int i = 0; i < nfe.pag.Count(); ++i) pagos += double(nfe.pag.GetItem(i)->vPag);
  const double troco = TrocoVenda > 0 ? TrocoVenda : std::max(0.0, r2(pagos - double(t.vNF)));
  const double sobra = std::max(0.0, r2(pagos - double(t.vNF)));
  if (troco > 0 && sobra < troco - 0.005) {
    // The till's change came out of the cash handed over, which its receivable
    // holds net: the cash payment is what was handed over, the change its part
    // beyond the note. Without a cash payment there was no change to state.
    for (int i = 0; i < nfe.pag.Count(); ++i)
      if (nfe.pag.GetItem(i)->tPag == fpDinheiro) {
        nfe.pag.GetItem(i)->vPag = r2(double(nfe.pag.GetItem(i)->vPag) + troco - sobra);
        nfe.pag.vTroco = troco;
        break;
      }
  } else if (troco > 0) {
    nfe.pag.vTroco = troco;
  }
  // The DANFE prints the change the note states, nothing else.
  DanfeNFCe().Troco = double(nfe.pag.vTroco);

  // Responsible technician.
  const QDate inicio = QDate::fromString(Prep.InicioCsrt.left(10), QStringLiteral("dd/MM/yyyy"));
  if (!ImplantacaoNFCe.RespTecCnpj.isEmpty() && (!inicio.isValid() || inicio <= RelogioDaLoja(rede()).date())) {
    nfe.infRespTec.CNPJ = ImplantacaoNFCe.RespTecCnpj;
    nfe.infRespTec.xContato = ImplantacaoNFCe.RespTecContato;
    nfe.infRespTec.email = ImplantacaoNFCe.RespTecEmail;
    nfe.infRespTec.fone = ImplantacaoNFCe.RespTecFone;
  }
  return true;
}

void ContextoNFCe::gravaIcmsDocumento() {
  NotaFiscal* n = notaAtual();
  if (!n) return;
  const TICMSTot& t = n->NFe.total.ICMSTot;
  ExecutaSql(QStringLiteral("update %1 set ValorBCIcms=%2,ValorIcms=%3,ValorBCIcmsST=%4,ValorIcmsST=%5 where "
                            "numero=%6 and empresa=%7")
                 .arg(Ger.Tabela, NumeroSql(double(t.vBC)), NumeroSql(double(t.vICMS)), NumeroSql(double(t.vBCST)), NumeroSql(double(t.vST)),
                      EntreAspas(Ger.Numero), EntreAspas(Ger.Empresa)),
             rede());
  // Each item keeps the values its group carries, those the totals add up, on
  // the line it was built from.
  const QStringList& itens = Ger.LinhasDosItens;
  for (int i = 0; i < itens.size() && i < n->NFe.det.Count(); ++i) {
    const TICMS& icms = n->NFe.det.GetItem(i)->imposto.ICMS;
    const bool soma = IcmsProprioNoXml(n->NFe, icms), sub = IcmsSTNoXml(n->NFe, icms);
    ExecutaSql(QStringLiteral("update %1det set ValorBCIcms=%2,ValorIcms=%3,ValorBCIcmsST=%4,ValorIcmsST=%5 where "
                              "recno=%6")
                   .arg(Ger.Tabela, NumeroSql(soma ? double(icms.vBC) : 0), NumeroSql(soma ? double(icms.vICMS) : 0),
                        NumeroSql(sub ? double(icms.vBCST) : 0), NumeroSql(sub ? double(icms.vICMSST) : 0),
                        EntreAspas(itens[i])),
               rede());
  }
}
