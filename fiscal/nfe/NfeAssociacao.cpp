#include "fiscal/nfe/NfeAssociacao.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/core/AlteracoesRegistro.h"
#include "db/ConflitoAlteracao.h"
#include "db/CriadorTabelas.h"
#include "db/GenericoDb.h"
#include "db/ManutencaoInicial.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/nfe/NfeEntradaXml.h"
#include "fiscal/nfe/NfeFluxo_Interno.h"
#include "fiscal/pcnConversao.h"
#include "fiscal/pcnNFe.h"
#include "platform/KvBancoQuery.h"
#include "products/EstBarras.h"
#include "stock/UntFuncoesEstoque.h"

namespace nfeassocia {

bool SemGtin(const QString& ean) { return ean.trimmed().isEmpty() || ean.trimmed().toUpper() == u"SEM GTIN"; }

namespace {

namespace asql = nfetela::sql;

// " where (...) and fornecedor=:forn and empresa=:emp" with its values.
QString condicaoAssociacao(const FiltroAssociacao& f, ParametrosSql& p) {
  QStringList ou;
  for (int i = 0; i < f.CProd.size(); ++i) {
    // Each name ends in "_": ":c1_" is no prefix of ":c10_".
    const QString n = QString::number(i) + u'_';
    QString c = QStringLiteral("(codigobarra=:c") + n;
    p << ParametroSql{QStringLiteral("c") + n, f.CProd[i]};
    if (!SemGtin(f.CEan.value(i))) {
      c += QStringLiteral(" and cean=:e") + n;
      p << ParametroSql{QStringLiteral("e") + n, f.CEan[i]};
    }
    c += QStringLiteral(" and (cfopfornec is null or cfopfornec=:f") + n + QStringLiteral("))");
    p << ParametroSql{QStringLiteral("f") + n, f.Cfop.value(i)};
    ou << c;
  }
  p << ParametroSql{QStringLiteral("forn"), f.Fornecedor} << ParametroSql{QStringLiteral("emp"), f.Empresa};
  return (ou.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" where (") + ou.join(QStringLiteral(" or ")) +
                                                         QStringLiteral(") and ")) +
         QStringLiteral("fornecedor=:forn and empresa=:emp");
}

}  // namespace

double NumeroDoBanco(const QString& t) {
  // A column's text may carry the program's decimal comma ("9,9").
  return t.trimmed().isEmpty() ? 0 : QString(t.trimmed()).replace(u',', u'.').toDouble();
}

QString CfopDeEntrada(const QString& CfopFornecedor) {
  QString c = CfopFornecedor.trimmed();
  if (c.isEmpty()) return c;
  const int saida = QStringLiteral("567").indexOf(c.front());
  if (saida >= 0) c[0] = QChar(u'1' + saida);
  return c;
}

namespace {

double numeroAssoc(const QString& t) { return NumeroDoBanco(t); }

const QString kColunasAssociacao = QStringLiteral(
    "recno,empresa,codigo,codigobarra,descricaofornec,cst,cfop,unidade,unidadexml,cean,ncm,cstpis,cstcofins,"
    "qtderelacionada,precovenda,precocompra,qtdexml,vuncom,qtdetotal,nitem,relacao");

}  // namespace

FiltroAssociacao FiltroDaNota(const TNFe& n, const QString& empresa, const QString& fornecedor) {
  FiltroAssociacao f;
  f.Empresa = empresa;
  f.Fornecedor = fornecedor;
  for (int i = 0; i < n.det.Count(); ++i) {
    const TProd& p = n.det.GetItem(i)->prod;
    f.CProd << p.cProd;
    f.CEan << p.cEAN;
    f.Cfop << p.CFOP;
  }
  return f;
}

OpcoesAssociacao LeOpcoesAssociacao(TZConnection* c, bool extra1) {
  OpcoesAssociacao o;
  o.AtualizaPisCofins = ConfigRedeAtiva(QStringLiteral("xmlatualizepiscofins"), QString(), c);
  o.CadastroDireto = ConfigRedeAtiva(QStringLiteral("xmlcadastrodireto"), QString(), c);
  o.Extra1ComCprod = extra1;
  return o;
}

QString TabelaDeValores(const QList<QVariantList>& linhas, const QStringList& colunas, ParametrosSql& p) {
  return QStringLiteral("with x (") + colunas.join(u',') + QStringLiteral(") as (values ") + ParametrosLinhas(linhas, p) +
         QStringLiteral(") ");
}

}  // namespace nfeassocia

namespace {
bool& passoAPassoDaCompra() {
  static bool p = false;
  return p;
}
}  // namespace

namespace kv::teste {
void definePassoAPassoCompra(bool PassoAPasso) { passoAPassoDaCompra() = PassoAPasso; }
bool passoAPassoCompra() { return passoAPassoDaCompra(); }
}  // namespace kv::teste

namespace nfeassocia {

void AtualizaPorRecno(TZConnection* rede, const QString& tabela,
                      const QList<QPair<QString, ParametrosSql>>& atualizacoes) {
  const auto idDaLinha = [](const ParametrosSql& pe) {
    for (const ParametroSql& p : pe)
      if (p.Nome == u"r") return p.Valor.toString();
    return QString();
  };
  QSet<QString> ids;
  bool repetido = false;
  for (const auto& a : atualizacoes) {
    const QString id = idDaLinha(a.second);
    if (ids.contains(id)) repetido = true;
    ids.insert(id);
  }
  if (repetido || kv::teste::passoAPassoCompra()) {
    for (const auto& [partes, pe] : atualizacoes)
      asql::Executa(rede, QStringLiteral("update ") + tabela + QStringLiteral(" set ") + partes +
                              QStringLiteral(" where recno=:r"),
                    pe);
    return;
  }
  // The rows of one Partes keep the order they came in.
  QList<QString> ordem;
  QHash<QString, QList<QVariantList>> porPartes;
  QHash<QString, QStringList> nomesDasPartes;
  for (const auto& [partes, pe] : atualizacoes) {
    QVariantList linha;
    QStringList nomes;
    for (const ParametroSql& p : pe) {
      linha << p.Valor;
      nomes << QStringLiteral("k_") + p.Nome;
    }
    if (!porPartes.contains(partes)) ordem << partes;
    porPartes[partes] << linha;
    nomesDasPartes.insert(partes, nomes);
  }
  static const QRegularExpression marca(QStringLiteral(":(\\w+)"));
  for (const QString& partes : std::as_const(ordem)) {
    QString sets = partes;
    sets.replace(marca, QStringLiteral("x.k_\\1"));
    const QList<QVariantList>& linhas = porPartes[partes];
    for (qsizetype k = 0; k < linhas.size(); k += 100) {
      ParametrosSql pv;
      const QString valores = LinhasDeValores(linhas.mid(k, 100), nomesDasPartes.value(partes), pv);
      asql::Executa(rede,
                    QStringLiteral("update ") + tabela + QStringLiteral(" t join (") + valores +
                        QStringLiteral(") x on t.recno=x.k_r set ") + sets,
                    pv);
    }
  }
}

namespace {

// The rows of a batched select grouped by the index of the value they answer
// (its first column), in the order the select gave them.
QHash<int, QList<QStringList>> porIndiceAssoc(const QList<QStringList>& linhas) {
  QHash<int, QList<QStringList>> r;
  for (const QStringList& l : linhas) r[l.value(0).toInt()] << l.mid(1);
  return r;
}

}  // namespace

namespace {
void preparaAssociacaoNoLancamento(TZConnection* rede, const TNFe& n, const FiltroAssociacao& f,
                                   const OpcoesAssociacao& o);
}  // namespace

void ReparaTabelasAssociacao(TZConnection* rede) {
  if (!GenericoDb || EmLancamento(rede)) return;
  const bool sempre = !PrimeiroParametroPrograma.isEmpty();
  if (sempre || ExisteCampo(rede, QStringLiteral("codorigfornec"), QStringLiteral("cstpis")) != 2)
    GenericoDb->CriaCodOrigFornec(nullptr, rede);
  if (sempre || ExisteCampo(rede, QStringLiteral("tabelarelacaoxmlentrada"), QStringLiteral("recno")) != 2)
    GenericoDb->CriaTabelaRelacaoXmlentrada(nullptr, rede);
}

void PreparaAssociacao(TZConnection* rede, const TNFe& n, const FiltroAssociacao& f, const OpcoesAssociacao& o) {
  // The rows of the note are made whole or not at all (inside a posting, with it).
  ExecutaLancamento([&] { preparaAssociacaoNoLancamento(rede, n, f, o); }, rede);
}

namespace {
void preparaAssociacaoNoLancamento(TZConnection* rede, const TNFe& n, const FiltroAssociacao& f,
                                   const OpcoesAssociacao& o) {
  const QString crt = asql::Valor(rede,
                                  QStringLiteral("select configfiscal.crt from configfiscal inner join empresa on "
                                                 "empresa.recno=configfiscal.id_empresa and empresa.descricao=:e"),
                                  {{QStringLiteral("e"), f.Empresa}});
  ParametrosSql pf;
  const QString onde = condicaoAssociacao(f, pf);
  asql::Executa(rede, QStringLiteral("update codorigfornec set nitem=null") + onde, pf);
  // More rows of the note's codes than items: all rebuilt.
  const QList<QStringList> antes = asql::Linhas(rede, QStringLiteral("select recno from codorigfornec") + onde, pf);
  if (antes.size() > n.det.Count()) {
    MostraAlerta(QStringLiteral("Ajustando registros!"));
    asql::Executa(rede, QStringLiteral("delete from codorigfornec") + onde, pf);
    MostraAlerta(QString());
  }
  const int itens = n.det.Count();
  if (itens == 0) return;

  // Read once for the note: the rows of each item's code (free ones are taken
  // in the order of their ids), the sale price of their products, and the
  // products whose supplier code is an item's EAN; the server compares the
  // codes as its columns do.
  QList<QVariantList> codigos, eans;
  for (int i = 0; i < itens; ++i) {
    const TProd& pr = n.det.GetItem(i)->prod;
    codigos << QVariantList{i, pr.cProd};
    if (!SemGtin(pr.cEAN)) eans << QVariantList{i, pr.cEAN};
  }
  ParametrosSql pc;
  const QString valoresCodigos = TabelaDeValores(codigos, {QStringLiteral("i"), QStringLiteral("v")}, pc);
  ParametrosSql pcf = pf;
  pcf << pc;
  const QHash<int, QList<QStringList>> candidatas = porIndiceAssoc(asql::Linhas(
      rede,
      valoresCodigos +
          QStringLiteral("select x.i,c.recno,c.empresa,c.codigo from x join codorigfornec c on c.codigobarra=x.v") +
          onde + QStringLiteral(" order by x.i,c.recno"),
      pcf));
  // The sale price of the products of the rows found (by the row's id).
  QHash<QString, double> precoDaLinha;
  {
    QList<QVariantList> produtos;
    QSet<QString> vistas;
    for (const QList<QStringList>& ls : candidatas)
      for (const QStringList& l : ls)
        if (!l.value(1).isEmpty() && !l.value(2).isEmpty() && !vistas.contains(l.value(0))) {
          vistas.insert(l.value(0));
          produtos << QVariantList{l.value(0).toLongLong(), l.value(1), l.value(2)};
        }
    if (!produtos.isEmpty()) {
      ParametrosSql pp;
      const QString v = TabelaDeValores(produtos, {QStringLiteral("i"), QStringLiteral("e"), QStringLiteral("c")}, pp);
      for (const auto& [recno, precos] :
           porIndiceAssoc(asql::Linhas(rede,
                                       v + QStringLiteral("select x.i,p.precovenda from x join estoque p on "
                                                          "p.empresa=x.e and p.codigo=x.c order by x.i,p.recno"),
                                       pp))
               .asKeyValueRange())
        precoDaLinha.insert(QString::number(recno), numeroAssoc(precos.first().value(0)));
    }
  }
  QHash<int, QList<QStringList>> porEanDoItem;
  if (!eans.isEmpty()) {
    ParametrosSql pe{{QStringLiteral("emp"), f.Empresa}};
    const QString v = TabelaDeValores(eans, {QStringLiteral("i"), QStringLiteral("v")}, pe);
    porEanDoItem = porIndiceAssoc(asql::Linhas(
        rede,
        v + QStringLiteral("select x.i,p.codigo,p.precovenda from x join estoque p on p.codigofornecedor=x.v and "
                           "p.empresa=:emp order by x.i,p.recno"),
        pe));
  }
  // The CFOP rule of each item's CFOP and situation, read once per pair.
  QHash<QString, QString> regras;
  const auto regra = [&](const QString& cfop, const QString& st) {
    const QString chave = cfop + QChar(0) + st;
    const auto it = regras.constFind(chave);
    if (it != regras.constEnd()) return *it;
    const QString r = asql::Valor(rede,
                                  QStringLiteral("select cfopmovimento from tabelarelacaoxmlentrada where crt=:crt "
                                                 "and cfopxml=:cfop and sittribxml=:st limit 1"),
                                  {{QStringLiteral("crt"), crt}, {QStringLiteral("cfop"), cfop}, {QStringLiteral("st"), st}});
    regras.insert(chave, r);
    return r;
  };

  const QString crtEmitente = CRTToStr(n.emit.CRT);
  const QVariant nulo;
  QSet<QString> tomadas;
  QList<QVariantList> novas;
  QList<QPair<QString, ParametrosSql>> atualizadas;
  QList<qint64> recnosAtualizados;
  for (int i = 0; i < itens; ++i) {
    const TDetCollectionItem& d = *n.det.GetItem(i);
    const TProd& pr = d.prod;
    const int pos = i + 1;
    QStringList livre;
    for (const QStringList& c : candidatas.value(i))
      if (!tomadas.contains(c.value(0))) {
        livre = c;
        break;
      }
    if (!livre.isEmpty()) tomadas.insert(livre.value(0));
    double precoRef = 0;
    if (!livre.isEmpty() && !livre.value(1).isEmpty() && !livre.value(2).isEmpty())
      precoRef = precoDaLinha.value(livre.value(0), 0);
    const TICMS& icms = d.imposto.ICMS;
    const QString tributo =
        OrigToStr(icms.orig).trimmed() + (icms.CSOSN != csnVazio ? CSOSNIcmsToStr(icms.CSOSN) : CSTICMSToStr(icms.CST));
    const QString descricao = RetiraCaracteresEspeciais(pr.xProd.left(80).trimmed());
    const QString cfopMov = regra(pr.CFOP, tributo);
    const QString cfop = cfopMov.trimmed().isEmpty() ? CfopDeEntrada(pr.CFOP) : cfopMov;
    const int relacao = cfopMov.trimmed().isEmpty() ? 0 : 1;
    QString cstPis, cstCofins;
    if (o.AtualizaPisCofins && crtEmitente == u"3") {
      cstPis = CSTPISToStr(d.imposto.PIS.CST);
      cstCofins = CSTCOFINSToStr(d.imposto.COFINS.CST);
    } else if (o.AtualizaPisCofins && crtEmitente == u"1") {
      cstPis = cstCofins = QStringLiteral("01");
    }
    // The product whose supplier code is the item's EAN.
    const QStringList porEan = porEanDoItem.value(i).value(0);
    if (!porEan.isEmpty()) precoRef = numeroAssoc(porEan.value(1));
    const auto ou = [&](const QString& v) { return v.isEmpty() ? nulo : QVariant(v); };
    if (livre.isEmpty()) {
      novas << QVariantList{f.Empresa,
                            pr.cProd,
                            descricao,
                            f.Fornecedor,
                            tributo,
                            pr.CFOP,
                            pr.NCM,
                            precoRef,
                            pr.vUnCom,
                            pr.vUnCom,
                            double(pr.qCom),
                            pr.uCom,
                            cfop,
                            relacao,
                            SemGtin(pr.cEAN) ? nulo : QVariant(pr.cEAN),
                            porEan.isEmpty() ? nulo : QVariant(porEan.value(0)),
                            ou(cstPis),
                            ou(cstCofins),
                            pos};
      continue;
    }
    QStringList partes;
    ParametrosSql pu{{QStringLiteral("r"), livre.value(0)}};
    if (precoRef > 0) {
      partes << QStringLiteral("precovenda=:pv");
      pu << ParametroSql{QStringLiteral("pv"), precoRef};
    }
    if (!cstPis.isEmpty()) {
      partes << QStringLiteral("cstpis=:pis,cstcofins=:cofins");
      pu << ParametroSql{QStringLiteral("pis"), cstPis} << ParametroSql{QStringLiteral("cofins"), cstCofins};
    }
    if (!porEan.isEmpty() && precoRef > 0) {
      partes << QStringLiteral("codigo=:cod");
      pu << ParametroSql{QStringLiteral("cod"), porEan.value(0)};
    }
    // A product without a sale price loses the association.
    if (precoRef <= 0) partes << QStringLiteral("codigo=null,unidade=null,qtderelacionada=null");
    if (!SemGtin(pr.cEAN)) {
      partes << QStringLiteral("cean=:cean");
      pu << ParametroSql{QStringLiteral("cean"), pr.cEAN};
    }
    partes << QStringLiteral("vuncom=:vu,qtdexml=:q,unidadexml=:ux,cfop=:cfop,ncm=:ncm,cst=:cst,descricaofornec=:desc,"
                             "relacao=:rel,nitem=:n");
    pu << ParametroSql{QStringLiteral("vu"), pr.vUnCom} << ParametroSql{QStringLiteral("q"), double(pr.qCom)}
       << ParametroSql{QStringLiteral("ux"), pr.uCom} << ParametroSql{QStringLiteral("cfop"), cfop}
       << ParametroSql{QStringLiteral("ncm"), pr.NCM} << ParametroSql{QStringLiteral("cst"), tributo}
       << ParametroSql{QStringLiteral("desc"), descricao} << ParametroSql{QStringLiteral("rel"), relacao}
       << ParametroSql{QStringLiteral("n"), pos};
    atualizadas << qMakePair(partes.join(u','), pu);
    recnosAtualizados << livre.value(0).toLongLong();
  }
  // The rows found written together; then their purchase price per stock unit,
  // from the unit price and related quantity as stored.
  AtualizaPorRecno(rede, QStringLiteral("codorigfornec"), atualizadas);
  const qsizetype porPreco = kv::teste::passoAPassoCompra() ? 1 : 500;
  for (qsizetype k = 0; k < recnosAtualizados.size(); k += porPreco) {
    ParametrosSql pp;
    QStringList marcas;
    for (qsizetype j = k; j < qMin(k + porPreco, recnosAtualizados.size()); ++j) {
      marcas << QStringLiteral(":r%1_").arg(j);
      pp << ParametroSql{QStringLiteral("r%1_").arg(j), recnosAtualizados[j]};
    }
    asql::Executa(rede,
                  QStringLiteral("update codorigfornec set precocompra=if(coalesce(qtderelacionada,0)>0,"
                                 "vuncom/qtderelacionada,vuncom) where recno in (") +
                      marcas.join(u',') + u')',
                  pp);
  }
  // The new rows, in the items' order, a hundred to a statement.
  const qsizetype porInsercao = kv::teste::passoAPassoCompra() ? 1 : 100;
  for (qsizetype k = 0; k < novas.size(); k += porInsercao) {
    ParametrosSql pn;
    const QString valores = ParametrosLinhas(novas.mid(k, porInsercao), pn);
    asql::Executa(rede,
                  QStringLiteral("insert into codorigfornec (empresa,codigobarra,descricaofornec,fornecedor,cst,cfopfornec,"
                                 "ncm,precovenda,precocompra,vuncom,qtdexml,unidadexml,cfop,relacao,cean,codigo,cstpis,"
                                 "cstcofins,nitem) values ") +
                      valores,
                  pn);
  }
  // Rows of the note's codes that got no item are dropped.
  const QList<QStringList> depois = asql::Linhas(rede, QStringLiteral("select recno from codorigfornec") + onde, pf);
  if (depois.size() > n.det.Count()) {
    MostraAlerta(QStringLiteral("Ajustando registros!"));
    asql::Executa(rede, QStringLiteral("delete from codorigfornec") + onde + QStringLiteral(" and nitem is null"), pf);
    MostraAlerta(QString());
  }
}
}  // namespace

void ApagaLinhasSemCodigo(TZConnection* rede, const FiltroAssociacao& f) {
  ParametrosSql p;
  const QString onde = condicaoAssociacao(f, p);
  ExecutaSqlLancamento(
      QStringLiteral("delete from codorigfornec") + onde + QStringLiteral(" and (codigo is null or codigo='')"), p,
      rede);
}

QList<LinhaAssociacao> LinhasAssociacao(TZConnection* rede, const FiltroAssociacao& f) {
  ParametrosSql p;
  const QString onde = condicaoAssociacao(f, p);
  QList<LinhaAssociacao> r;
  for (const QStringList& c :
       asql::Linhas(rede, QStringLiteral("select ") + kColunasAssociacao + QStringLiteral(" from codorigfornec") + onde +
                              QStringLiteral(" order by nitem"),
                    p)) {
    LinhaAssociacao l;
    l.Recno = c.value(0);
    l.Empresa = c.value(1);
    l.Codigo = c.value(2);
    l.CodigoBarra = c.value(3);
    l.DescricaoFornec = c.value(4);
    l.Cst = c.value(5);
    l.Cfop = c.value(6);
    l.Unidade = c.value(7);
    l.UnidadeXml = c.value(8);
    l.Cean = c.value(9);
    l.Ncm = c.value(10);
    l.CstPis = c.value(11);
    l.CstCofins = c.value(12);
    l.QtdeRelacionada = numeroAssoc(c.value(13));
    l.PrecoVenda = numeroAssoc(c.value(14));
    l.PrecoCompra = numeroAssoc(c.value(15));
    l.QtdeXml = numeroAssoc(c.value(16));
    l.VunCom = numeroAssoc(c.value(17));
    l.QtdeTotal = numeroAssoc(c.value(18));
    l.NItem = c.value(19).toInt();
    l.Relacao = c.value(20).toInt();
    r << l;
  }
  // The products of the rows, read once.
  QList<QVariantList> produtos;
  for (int i = 0; i < r.size(); ++i)
    if (!r[i].Codigo.isEmpty()) produtos << QVariantList{i, r[i].Codigo, r[i].Empresa};
  if (!produtos.isEmpty()) {
    ParametrosSql pp;
    const QString v = TabelaDeValores(produtos, {QStringLiteral("i"), QStringLiteral("c"), QStringLiteral("e")}, pp);
    for (const auto& [i, ls] :
         porIndiceAssoc(asql::Linhas(rede,
                                     v + QStringLiteral("select x.i,p.descricao,p.ativo from x join estoque p on "
                                                        "p.codigo=x.c and p.empresa=x.e order by x.i,p.recno"),
                                     pp))
             .asKeyValueRange()) {
      r[i].DescricaoProduto = ls.first().value(0);
      r[i].Ativo = ls.first().value(1);
    }
  }
  return r;
}

void CompletaLinha(LinhaAssociacao& l) {
  if (l.QtdeRelacionada > 0) {
    l.PrecoCompra = TruncaCasas(l.VunCom / l.QtdeRelacionada, 4);
    l.QtdeTotal = l.QtdeRelacionada * l.QtdeXml;
  } else {
    l.PrecoCompra = l.VunCom;
    l.QtdeTotal = 0;
  }
}

namespace {
// The columns of a row the grid writes, as the row stands (completed).
ValoresColunas colunasGravadasAssoc(LinhaAssociacao l) {
  CompletaLinha(l);
  const QVariant nulo;
  return {{QStringLiteral("codigo"), l.Codigo.isEmpty() ? nulo : QVariant(l.Codigo)},
          {QStringLiteral("unidade"), l.Unidade.isEmpty() ? nulo : QVariant(l.Unidade)},
          {QStringLiteral("qtderelacionada"), l.QtdeRelacionada > 0 ? QVariant(l.QtdeRelacionada) : nulo},
          {QStringLiteral("precovenda"), l.PrecoVenda},
          {QStringLiteral("precocompra"), l.PrecoCompra},
          {QStringLiteral("qtdetotal"), l.QtdeTotal},
          {QStringLiteral("cean"), l.Cean},
          {QStringLiteral("descricaofornec"), l.DescricaoFornec},
          {QStringLiteral("cst"), l.Cst},
          {QStringLiteral("cfop"), l.Cfop},
          {QStringLiteral("ncm"), l.Ncm}};
}
}  // namespace

namespace {
// The statement run on the association row Recno read again under lock, in one
// posting; false, nothing run, when the row is gone.
bool GravaSeLinhaExiste(TZConnection* rede, const QString& Recno, const QString& Sql, const ParametrosSql& Params) {
  bool existe = false;
  ExecutaLancamento(
      [&] {
        existe = !asql::Linhas(rede, QStringLiteral("select recno from codorigfornec where recno=:r for update"),
                               {{QStringLiteral("r"), Recno}})
                      .isEmpty();
        if (existe) asql::Executa(rede, Sql, Params);
      },
      rede);
  return existe;
}
}  // namespace

bool GravaLinha(TZConnection* rede, const LinhaAssociacao& l, const LinhaAssociacao* Lida) {
  // Only what this user changed since the grid read the row: another
  // workstation associating a note of the same supplier edits the same rows,
  // and its product, unit or price of a cell left alone here stays.
  const ValoresColunas atual = colunasGravadasAssoc(l);
  ColunasAlteradas colunas;
  if (Lida) {
    colunas = AlteracoesDosValores(colunasGravadasAssoc(*Lida), atual);
  } else {
    for (const ValorColuna& v : atual) colunas.append({v.Nome, QVariant(), v.Valor});
  }
  if (colunas.isEmpty()) return true;
  ParametrosSql p;
  const QStringList atribui = AtribuicoesDasColunas(colunas, p);
  p.append({QStringLiteral("r_"), l.Recno});
  // Another workstation opening a note of the supplier may have rebuilt the
  // code's rows since the grid read this one: the row is read again under lock
  // and, gone, nothing is written (an update of no row would pass for saved).
  return GravaSeLinhaExiste(rede, l.Recno,
                            QStringLiteral("update codorigfornec set ") + atribui.join(u',') +
                                QStringLiteral(" where recno=:r_"),
                            p);
}

QString TextoLinhaRemovida(const QString& Apelido, const LinhaAssociacao& Linha) {
  return Apelido + QStringLiteral(", a relação do código [") + Linha.CodigoBarra +
         QStringLiteral("] foi refeita em outra estação (outra nota do fornecedor): nada foi gravado !!! "
                        "A lista foi lida de novo, confira a linha e digite outra vez.");
}

const std::vector<ColunaAssociacao>& ColunasAssociacao() {
  static const std::vector<ColunaAssociacao> c{
      {"nitem", "N. Item", false},          {"codigobarra", "Código Xml", false},
      {"cean", "cean", true},               {"descricaofornec", "Desc. Produto Fornecedor", true},
      {"cst", "cst", true},                 {"cfop", "Natureza [ F3 ]", true},
      {"ncm", "NCM", true},                 {"unidadexml", "Unid Trib", false},
      {"codigo", "Código Interno [ F3 ]", true}, {"unidade", "Und", true},
      {"qtdexml", "Qtde Trib", false},      {"qtderelacionada", "Qtde Relacionada", true},
      {"qtdetotal", "Qtde total", false},   {"precocompra", "R$ Compra", false},
      {"precovenda", "R$ Venda", true}};
  return c;
}

QString TextoDaCelula(const LinhaAssociacao& l, int c) {
  const auto num = [](double v, int casas) { return QString::number(v, 'f', casas).replace(u'.', u','); };
  switch (c) {
    case 0: return QString::number(l.NItem);
    case 1: return l.CodigoBarra;
    case 2: return l.Cean;
    case 3: return l.DescricaoFornec;
    case 4: return l.Cst;
    case 5: return l.Cfop;
    case 6: return l.Ncm;
    case 7: return l.UnidadeXml;
    case 8: return l.Codigo;
    case 9: return l.Unidade;
    case 10: return num(l.QtdeXml, 4);
    case 11: return l.QtdeRelacionada > 0 ? num(l.QtdeRelacionada, 4) : QString();
    case 12: return num(l.QtdeTotal, 4);
    case 13: return num(l.PrecoCompra, 4);
    case 14: return num(l.PrecoVenda, 2);
    default: return QString();
  }
}

CorCelula CorDaCelulaAssociacao(const LinhaAssociacao& l, int c, bool par) {
  CorCelula r;
  if (par) r.Fundo = QColor(0xDF, 0xEF, 0xFF);
  const bool semProduto = l.DescricaoProduto.isEmpty();
  const bool editavel = ColunasAssociacao()[size_t(c)].Editavel;
  if (!editavel && !(c == 1 && semProduto)) r.Fundo = QColor(0xC8, 0xC8, 0xC8);
  if (semProduto && (c == 1 || c == 2 || c == 3 || c == 4 || c == 5 || c == 6)) {
    r.Fundo = QColor(0xDF, 0x20, 0x20);
    r.Texto = Qt::white;
    r.Negrito = true;
  } else if (c == 14 && l.PrecoVenda <= 0) {
    r.Fundo = QColor(0xDF, 0x20, 0x20);
  } else if (editavel && !semProduto) {
    r.Fundo = l.Ativo.toUpper() != u"S" ? QColor(0xFF, 0xFF, 0x80) : QColor(0x95, 0xFF, 0x95);
  }
  return r;
}

QStringList UnidadesPermitidas(TZConnection* rede, bool ignora) {
  QStringList r;
  for (const QStringList& l :
       asql::Linhas(rede, ignora ? QStringLiteral("select unidade from ((select descricao unidade from unidade) union all "
                                                  "(select unidade from estoqueunidade)) as x group by unidade")
                                 : QStringLiteral("select unidade from estoqueunidade group by unidade")))
    r << l.value(0);
  if (r.isEmpty()) r << QString();
  return r;
}

bool UnidadeValida(const QString& texto, const QStringList& permitidas) {
  const auto limpa = [](QString t) { return t.remove(u'\'').remove(u'"').trimmed().toUpper(); };
  for (const QString& u : permitidas)
    if (limpa(u) == limpa(texto)) return true;
  return false;
}

bool ItensAtivos(const QList<LinhaAssociacao>& ls) {
  for (const LinhaAssociacao& l : ls)
    if (!l.Codigo.isEmpty() && l.Ativo.toUpper() != u"S") return false;
  return true;
}

int PrimeiroSemUnidade(const QList<LinhaAssociacao>& ls) {
  for (int i = 0; i < ls.size(); ++i)
    if (ls[i].QtdeRelacionada > 0 && ls[i].Unidade.trimmed().isEmpty()) return i;
  return -1;
}

int PrimeiroSemPrecoVenda(const QList<LinhaAssociacao>& ls) {
  for (int i = 0; i < ls.size(); ++i)
    if (!ls[i].Codigo.isEmpty() && ls[i].PrecoVenda <= 0) return i;
  return -1;
}

ResultadoCadastro CadastraFaltantes(TZConnection* rede, const QString& apelido, const FiltroAssociacao& f,
                                    const OpcoesAssociacao& o, const CompletaProduto& completa) {
  ResultadoCadastro r;
  const QList<LinhaAssociacao> linhas = LinhasAssociacao(rede, f);
  const auto falha = [&](int i) {
    const QString texto =
        apelido + QStringLiteral(
                      ", item sem relacionamento, cadastro não concluído. Para itens a ser cadastrado "
                      "automaticamente, é necessário ter o valor de Venda para seguir adiante! A "
                      "operação será abortada, verifique os registros no grid!");
    GravaLog(AutorLog{PrimeiraMaiuscula(apelido), QString(), QString(), rede}, QStringLiteral("msg:Atenção"), texto);
    MostraMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
    r.LinhaComFalha = i;
    return r;
  };
  // The row linked to the product found (its code and description), read again
  // under lock: a row another workstation linked since the rows were read (while
  // this user completed an earlier item's product) keeps the product it was given.
  const auto ligaAoProduto = [&](const LinhaAssociacao& l, const QStringList& Produto) {
    ExecutaLancamento(
        [&] {
          if (!asql::Valor(rede, QStringLiteral("select coalesce(codigo,'') from codorigfornec where recno=:r for update"),
                           {{QStringLiteral("r"), l.Recno}})
                   .trimmed()
                   .isEmpty())
            return;
          asql::Executa(
              rede, QStringLiteral("update codorigfornec set codigo=:c,descricaofornec=:d,precovenda=:pv where recno=:r"),
              {{QStringLiteral("c"), Produto.value(0)},
               {QStringLiteral("d"), Produto.value(1)},
               {QStringLiteral("pv"), l.PrecoVenda},
               {QStringLiteral("r"), l.Recno}});
        },
        rede);
  };
  for (int i = 0; i < linhas.size(); ++i) {
    const LinhaAssociacao& l = linhas[i];
    if (!l.Codigo.trimmed().isEmpty()) continue;
    if (!SemGtin(l.Cean)) {
      const QStringList achado = asql::Linha(
          rede, QStringLiteral("select codigo,descricao from estoque where codigofornecedor=:e and empresa=:emp limit 1"),
          {{QStringLiteral("e"), l.Cean}, {QStringLiteral("emp"), l.Empresa}});
      if (!achado.isEmpty()) {
        ligaAoProduto(l, achado);
        continue;
      }
    }
    QString codigo;
    const QString unidade = !l.Unidade.trimmed().isEmpty()    ? l.Unidade
                            : !l.UnidadeXml.trimmed().isEmpty() ? l.UnidadeXml
                                                                : QStringLiteral("UND");
    const QVariant nulo;
    // The EAN the new product takes, read again under lock in every place a
    // barcode lives: a product of the company that another workstation has just
    // registered with it is the row's product; one of a grid cell, a related
    // unit or a reference (or of another company's product the till would find)
    // refuses the row, told, nothing registered.
    QString emUso;
    QString doOutro;
    QString unidadeCriada;  // the recno of the unit this item added to the table
    QString jaLigado;       // the code another workstation linked the row to meanwhile ("-": the row is gone)
    // The code drawn and the product stored are one posting, the code read
    // again under lock: another workstation registering its own note's items
    // draws the same next code, and the one that stores second takes the next
    // free one instead of a second product under the first one's code.
    ExecutaLancamento(
        [&] {
          emUso.clear();
          doOutro.clear();
          unidadeCriada.clear();
          // The row as it stands now, locked: one supplier code is one row for
          // every note of the supplier, and another workstation entering another
          // of its notes may have linked it since the rows were read (while this
          // user completed an earlier item's product): it keeps that product,
          // and no second product is registered for it.
          // A row gone meanwhile (another workstation's capture of the
          // supplier's note dropped its rows without a code) gets no product:
          // nothing would point at it.
          const QString agora = asql::Valor(
              rede, QStringLiteral("select concat('+',coalesce(codigo,'')) from codorigfornec where recno=:r for update"),
              {{QStringLiteral("r"), l.Recno}});
          jaLigado = agora.isEmpty() ? QStringLiteral("-") : agora.mid(1).trimmed();
          if (!jaLigado.isEmpty()) return;
          if (!SemGtin(l.Cean)) {
            const BarrasEmUso uso =
                ProcuraBarras(rede, l.Cean, l.Empresa, DonoBarras{LugarBarras::Fornecedor, 0},
                              {LugarBarras::Fornecedor, LugarBarras::Codigo, LugarBarras::Grade, LugarBarras::Unidade,
                               LugarBarras::Referencia},
                              true);
            if (uso && (uso.Lugar == LugarBarras::Fornecedor || uso.Lugar == LugarBarras::Codigo) &&
                uso.Empresa == l.Empresa) {
              doOutro = uso.Codigo;
              return;
            }
            if (uso) {
              emUso = QStringLiteral("] do item já está no produto [") + uso.Codigo + QStringLiteral("] da empresa [") +
                      uso.Empresa + QStringLiteral("] (grade, unidade relacionada ou referência)");
              return;
            }
          }
          // The new product's unit, in the units' table and on the row, with the
          // product: an item refused above leaves neither written. The unit is
          // looked up under lock (the table has no key on it, so the read holds
          // the table): another workstation adding the same new unit meanwhile
          // waits and finds it, one row per unit.
          if (asql::Valor(rede, QStringLiteral("select recno from unidade where descricao=:u order by recno limit 1 "
                                               "for update"),
                          {{QStringLiteral("u"), unidade}})
                  .isEmpty()) {
            asql::Executa(rede, QStringLiteral("insert into unidade (descricao,relacao) values (:u,0)"),
                          {{QStringLiteral("u"), unidade}});
            unidadeCriada = asql::Valor(rede, QStringLiteral("select recno from unidade where descricao=:u order by "
                                                             "recno desc limit 1"),
                                        {{QStringLiteral("u"), unidade}});
          }
          if (l.Unidade.trimmed().isEmpty())
            asql::Executa(rede, QStringLiteral("update codorigfornec set unidade=:u where recno=:r"),
                          {{QStringLiteral("u"), unidade}, {QStringLiteral("r"), l.Recno}});
          SugereCodigoProduto(l.Empresa, codigo);
          for (;;) {
            TZQuery tomado(rede);
            AbreConsultaParametros(&tomado, rede,
                                   QStringLiteral("select recno from estoque where empresa=:e and codigo=:c limit 1 "
                                                  "for update"),
                                   {{QStringLiteral("e"), l.Empresa}, {QStringLiteral("c"), codigo}});
            // Nor a code the register's save refuses: a kit's code (the till
            // would launch the kit), or another product's number under other zeros.
            if (tomado.IsEmpty() && CodigoDeOutroProduto(rede, l.Empresa, codigo, 0).isEmpty()) break;
            codigo = CompletaZeros(codigo.toLongLong() + 1, codigo.length());
          }
          asql::Executa(
              rede,
              QStringLiteral(
                  "insert into estoque (Empresa,id_Empresa,Codigo,CodigoFornecedor,Descricao,detalhada,Unidade,"
                  "Ativo,pesavel,TipoProduto,ncm,estoqueextra1,saldo,precovenda,cest,piscst,cofcst,"
                  "precocompra) values (:emp,(select min(id_empresa) from empresa where descricao=:emp),"
                  ":cod,:forn,:desc,:desc,:u,'S','N','Produto',:ncm,:extra1,0,:pv,:cest,:pis,:cofins,:pc)"),
              {{QStringLiteral("emp"), l.Empresa},
               {QStringLiteral("cod"), codigo},
               {QStringLiteral("forn"), l.Cean},
               {QStringLiteral("desc"), l.DescricaoFornec},
               {QStringLiteral("u"), unidade},
               {QStringLiteral("ncm"), l.Ncm},
               {QStringLiteral("extra1"), o.Extra1ComCprod ? QVariant(l.CodigoBarra) : nulo},
               {QStringLiteral("pv"), o.CadastroDireto ? QVariant(l.PrecoVenda) : nulo},
               {QStringLiteral("cest"), nfeentrada::CestPorNcm(rede, l.Ncm)},
               {QStringLiteral("pis"), l.CstPis},
               {QStringLiteral("cofins"), l.CstCofins},
               {QStringLiteral("pc"), l.PrecoCompra}});
          // Linked with the product, so that a workstation reaching the row
          // while this user completes the product finds it taken.
          asql::Executa(rede, QStringLiteral("update codorigfornec set codigo=:c where recno=:r"),
                        {{QStringLiteral("c"), codigo}, {QStringLiteral("r"), l.Recno}});
        },
        rede);
    if (!jaLigado.isEmpty()) continue;
    if (!doOutro.isEmpty()) {
      const QStringList achado =
          asql::Linha(rede, QStringLiteral("select codigo,descricao from estoque where codigo=:c and empresa=:e limit 1"),
                      {{QStringLiteral("c"), doOutro}, {QStringLiteral("e"), l.Empresa}});
      ligaAoProduto(l, achado);
      continue;
    }
    if (!emUso.isEmpty()) {
      const QString texto = apelido + QStringLiteral(", o código de barras [") + l.Cean + emUso +
                            QStringLiteral(": o item não foi cadastrado, associe-o a um produto no grid!");
      GravaLog(AutorLog{PrimeiraMaiuscula(apelido), QString(), QString(), rede}, QStringLiteral("msg:Atenção"), texto);
      MostraMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
      r.LinhaComFalha = i;
      return r;
    }
    r.Cadastrados << codigo;
    if (!o.CadastroDireto && completa) completa(codigo, l.Empresa);
    const QStringList novo =
        asql::Linha(rede, QStringLiteral("select recno,coalesce(precovenda,0) from estoque where codigo=:c and empresa=:e "
                                         "limit 1"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), l.Empresa}});
    if (novo.isEmpty()) {
      // The product is gone (or took another code in the register): the row
      // no longer points at it.
      asql::Executa(rede, QStringLiteral("update codorigfornec set codigo=null where recno=:r and codigo=:c"),
                    {{QStringLiteral("r"), l.Recno}, {QStringLiteral("c"), codigo}});
      return falha(i);
    }
    // The row was linked in the product's posting; one another workstation
    // linked to another product while this user completed it keeps that one.
    // The row read again under lock: gone, another workstation opening another
    // note of the supplier rebuilt the code's rows while this user completed
    // the product, which stays registered with nothing pointing at it: told, the
    // grid (read again) on the item, for the user to associate it there.
    if (numeroAssoc(novo.value(1)) != 0) {
      if (GravaSeLinhaExiste(
              rede, l.Recno,
              QStringLiteral("update codorigfornec set codigo=:c where recno=:r and (codigo is null or codigo='')"),
              {{QStringLiteral("c"), codigo}, {QStringLiteral("r"), l.Recno}}))
        continue;
      const QString texto = apelido + QStringLiteral(", a relação do código [") + l.CodigoBarra +
                            QStringLiteral("] foi refeita em outra estação enquanto o produto [") + codigo +
                            QStringLiteral("] era cadastrado: o produto ficou no cadastro, associe-o ao item no grid!");
      GravaLog(AutorLog{PrimeiraMaiuscula(apelido), QString(), QString(), rede}, QStringLiteral("msg:Atenção"), texto);
      MostraMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
      r.LinhaComFalha = i;
      return r;
    }
    // Refused: the product goes, and with it what this item wrote for it (the
    // unit on the row, and the unit it added to the table unless something
    // else has taken that unit since), in one posting. A row another
    // workstation linked to another product meanwhile keeps its link.
    // The row and then the product are read again under lock (the order the
    // purchase's posting holds them in): the row was linked to the product
    // while this user completed it, so another workstation's purchase of a
    // note with this supplier code may have taken the product meanwhile,
    // giving it the sale price and its lines; such a product stays, registered.
    bool tomado = false;
    ExecutaLancamento(
        [&] {
          tomado = false;
          asql::Valor(rede, QStringLiteral("select recno from codorigfornec where recno=:r for update"),
                      {{QStringLiteral("r"), l.Recno}});
          const QString preco =
              asql::Valor(rede, QStringLiteral("select coalesce(precovenda,0) from estoque where recno=:r for update"),
                          {{QStringLiteral("r"), novo.value(0)}});
          if (!preco.isEmpty() &&
              (numeroAssoc(preco) != 0 ||
               !asql::Valor(rede,
                            QStringLiteral("select recno from vendadet where empresa=:e and codigo=:c limit 1 "
                                           "lock in share mode"),
                            {{QStringLiteral("e"), l.Empresa}, {QStringLiteral("c"), codigo}})
                    .isEmpty())) {
            tomado = true;
            return;
          }
          asql::Executa(rede, QStringLiteral("delete from estoque where recno=:r"),
                        {{QStringLiteral("r"), novo.value(0)}});
          asql::Executa(
              rede,
              l.Unidade.trimmed().isEmpty()
                  ? QStringLiteral("update codorigfornec set codigo=null,unidade=null where recno=:r and codigo=:c")
                  : QStringLiteral("update codorigfornec set codigo=null where recno=:r and codigo=:c"),
              {{QStringLiteral("r"), l.Recno}, {QStringLiteral("c"), codigo}});
          if (unidadeCriada.isEmpty() ||
              asql::Valor(rede, QStringLiteral("select recno from unidade where recno=:r for update"),
                          {{QStringLiteral("r"), unidadeCriada}})
                  .isEmpty())
            return;
          const QVariant u(unidade);
          if (!asql::Valor(rede,
                           QStringLiteral("select 1 from estoque where unidade=:u union all select 1 from "
                                          "estoqueunidade where unidade=:u2 union all select 1 from codorigfornec "
                                          "where unidade=:u3 and recno<>:r limit 1"),
                           {{QStringLiteral("u"), u},
                            {QStringLiteral("u2"), u},
                            {QStringLiteral("u3"), u},
                            {QStringLiteral("r"), l.Recno}})
                   .isEmpty())
            return;
          asql::Executa(rede, QStringLiteral("delete from unidade where recno=:r"),
                        {{QStringLiteral("r"), unidadeCriada}});
        },
        rede);
    if (tomado) continue;
    r.Cadastrados.removeLast();
    return falha(i);
  }
  return r;
}

}  // namespace nfeassocia
