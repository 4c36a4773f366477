// The NF-e built from stored movements, on the test server and against the
// test authority: a matrix of movements (regimes and tax codes, imports,
// returns, references, freight, discounts, payments, carriers, the tax burden)
// built by the screen's flow, signed with the test certificate, checked against
// the official schema and the business rules, authorised by the test authority,
// verified by xmlsec1 and recomputed by an outside script; the refusals and
// questions of the build; the numbering.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <functional>

#include "app/core/FrmVariaveis.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "fiscal/nfe/NfeMontagemRegras.h"
#include "fiscal/nfe/tests/NfeTeste.h"
#include "platform/KvSysUtils.h"
#include "tests/support/KvTestPaths.h"

namespace {

using namespace nfetela;
using kvtest::nfe::NFe;

std::string txt(const QString& t) { return t.toStdString(); }

// One item row of a test movement: product, quantity, price, tax code and any
// other column as an SQL value.
struct ItemMov {
  QString codigo;
  double qtde = 1, preco = 10;
  QString sittrib = QStringLiteral("000");
  QList<QPair<QString, QString>> extra;
};

class MontagemNFe;
// One movement of the matrix: what it stores, what the screen changes, what
// the note must show.
struct CasoNFe {
  const char* nome;
  std::function<QString(MontagemNFe&)> prepara;  // the movement number and recipient "numero|cliente"
  std::function<void(FluxoNFe&)> tela;
  std::function<void(const QString& xml)> confere;
};

class MontagemNFe : public NFe {
public:
  void SetUp() override {
    NFe::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    p.executa("update estoque set ncm='22021000' where codigo='0001'");
    p.executa(
        "insert into estoque (empresa,codigo,descricao,ncm,tipoproduto,ativo,tributaria,natureza,icms,unidade,"
        "codigoanp) values ('LOJA','0004','Oleo diesel S10','27101921','produto','S','060','5656',0,'L','820101034'),"
        "('LOJA','0005','Parafuso sextavado','7318150','produto','S','000','5102',18,'UN',''),"
        "('LOJA','0006','Instalacao','','Serviço','S','000','5102',0,'UN','')");
    p.executa("create table if not exists pisanp (codigo varchar(20), descricao varchar(200))");
    p.executa("insert into pisanp (codigo,descricao) values ('820101034','OLEO DIESEL B S10 - COMUM')");
    p.executa("insert into natureza (codigo,descricao) values ('5202','DEVOLUCAO DE COMPRA'),('6108','VENDA A NAO "
              "CONTRIBUINTE'),('7102','EXPORTACAO'),('3102','COMPRA DO EXTERIOR'),('5656','VENDA DE COMBUSTIVEL')");
    p.executa("insert into pais (pais,codigo) values ('ALEMANHA','230')");
    p.executa("update cliente set inscricaoestadual='' where fantasia='PAO & CIA & FILHOS'");
    p.executa("update configgeral set metodoaproximacao='A'");
    p.executa("insert into formapag (descricao,tipopagamento,TefRedeCartao,cgc) values ('CHEQUE','','',''),"
              "('DUPLICATA','DUPLICATA MERCANTIL','',''),('BOLETO','','',''),('VALE REFEICAO','','','')");
    pasta_ = p.amb.pasta() + QStringLiteral("/geradas");
    QDir().mkpath(pasta_);
  }

  // A movement: header (total = items less discounts, plus IPI and ST values,
  // plus Acrescimo) and items.
  void movimento(const QString& numero, const QString& cliente, const QList<ItemMov>& itens,
                 const QString& natureza = QStringLiteral("5102"), double acrescimo = 0, double somaAoTotal = 0,
                 const QString& extraCab = QString()) {
    const QString tabela = TabelaDoMovimento(numero);
    double total = acrescimo + somaAoTotal;
    for (const ItemMov& i : itens) {
      QString cols = QStringLiteral("empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,total,natureza,"
                                    "sittrib,icms,tipo,data,codigofornecedor");
      double desconto = 0, ipi = 0;
      QMap<QString, QString> v;
      v[QStringLiteral("natureza")] = sqltexto::q(natureza);
      v[QStringLiteral("icms")] = QStringLiteral("18");
      v[QStringLiteral("tipo")] = QStringLiteral("'1'");
      v[QStringLiteral("codigofornecedor")] = QStringLiteral("''");
      for (const auto& e : i.extra) {
        v[e.first] = e.second;
        if (e.first == u"vldesconto") desconto = e.second.toDouble();
        if (e.first == u"vlipi") ipi = e.second.toDouble();
      }
      const double t = ArredondaDuasCasas(i.qtde * i.preco) - desconto;
      total += t + ipi;
      // PIS and COFINS at the usual rates unless the case says otherwise.
      const QList<QPair<QString, QString>> contribuicoes = {
          {QStringLiteral("piscst"), QStringLiteral("'01'")},
          {QStringLiteral("tipodecalculopis"), QStringLiteral("'PERCENTUAL'")},
          {QStringLiteral("pisvbc"), NumeroSql(t)},
          {QStringLiteral("pisppis"), QStringLiteral("1.65")},
          {QStringLiteral("pisvpis"), NumeroSql(ArredondaDuasCasas(t * 0.0165))},
          {QStringLiteral("cofcst"), QStringLiteral("'01'")},
          {QStringLiteral("tipodecalculocofins"), QStringLiteral("'PERCENTUAL'")},
          {QStringLiteral("cofvbc"), NumeroSql(t)},
          {QStringLiteral("cofpcofins"), QStringLiteral("7.6")},
          {QStringLiteral("cofvcofins"), NumeroSql(ArredondaDuasCasas(t * 0.076))}};
      for (const auto& c : contribuicoes)
        if (!v.contains(c.first)) v[c.first] = c.second;
      QString valores = QStringLiteral("'LOJA',%1,%2,(select coalesce(max(descricao),'Item') from estoque where "
                                       "codigo=%2),(select coalesce(max(descricao),'Item') from estoque where codigo=%2),"
                                       "'UN',%3,%4,%5,%6,%7,%8,%9,curdate(),%10")
                            .arg(sqltexto::q(numero), sqltexto::q(i.codigo), NumeroSql(i.qtde), NumeroSql(i.preco),
                                 NumeroSql(t), v.take(QStringLiteral("natureza")), sqltexto::q(i.sittrib),
                                 v.take(QStringLiteral("icms")), v.take(QStringLiteral("tipo")))
                            .arg(v.take(QStringLiteral("codigofornecedor")));
      for (auto it = v.begin(); it != v.end(); ++it) {
        cols += u',' + it.key();
        valores += u',' + it.value();
      }
      p.executa(QStringLiteral("insert into %1det (%2) values (%3)").arg(tabela, cols, valores));
    }
    p.executa(QStringLiteral("insert into %1 (empresa,numero,cliente,tipo,natureza,total,descontototal,nf,modelo,serie,"
                             "data,observacao,acrescimototal,importacao,vendedor%5) values ('LOJA',%2,%3,'1',%4,%6,0,'',"
                             "'','1',curdate(),'',%7,0,'ANA'%8)")
                  .arg(tabela, sqltexto::q(numero), sqltexto::q(cliente), sqltexto::q(natureza),
                       extraCab.isEmpty() ? QString() : u',' + extraCab.section(u'=', 0, 0))
                  .arg(NumeroSql(total), NumeroSql(acrescimo),
                       extraCab.isEmpty() ? QString() : u',' + extraCab.section(u'=', 1)));
  }
  // A receivable of the movement.
  void recebivel(const QString& numero, const QString& cliente, const QString& forma, double valor, bool pago,
                 const QString& sufixo = QStringLiteral("-F01"), const QString& tipo = QStringLiteral("1")) {
    p.executa(QStringLiteral("insert into recpag (empresa,documento,cliente,formapagamento,valorprevisto,valororiginal,"
                             "datavencimento,datapagamento,datadocumento,tipo,tipolancamento,numerodocumento) values "
                             "('LOJA',%1,%2,%3,%4,%4,date_add(curdate(),interval 30 day),%5,curdate(),%6,'NORMAL',"
                             "'AUT123')")
                  .arg(sqltexto::q(numero + sufixo), sqltexto::q(cliente), sqltexto::q(forma), NumeroSql(valor),
                       pago ? QStringLiteral("curdate()") : QStringLiteral("null"), sqltexto::q(tipo)));
  }

  // The flow opened on the movement and ready to build.
  std::unique_ptr<FluxoNFe> abre(const QString& numero, const QString& cliente) {
    auto f = std::make_unique<FluxoNFe>();
    f->MostrarNotaFiscal(QStringLiteral("LOJA"), numero, cliente, QString());
    f->LerConfiguracao();
    f->Doc.LboxCpjCnpjAutXml = QStringList{QStringLiteral("11222333000181")};
    return f;
  }

  // Builds, signs, validates against the schema and the business rules, sends to
  // the test authority and verifies the signature; the XML kept for the outside
  // check. Empty when every step passed.
  QString emite(FluxoNFe& f) {
    if (!f.MontarNFe(RemetenteNFe::CriarEnviar)) return QStringLiteral("montagem parou");
    TKvNFe& c = f.KvNFe1();
    NotaFiscal* n = c.NotasFiscais().Items(0);
    try {
      n->GerarXML();
      n->Assinar();
      n->Validar();
    } catch (const std::exception& e) {
      return QStringLiteral("schema: ") + QString::fromUtf8(e.what()) + u'\n' + n->ErroValidacaoCompleto;
    }
    if (!n->ValidarRegrasdeNegocios()) return QStringLiteral("regras: ") + n->ErroRegrasdeNegocios;
    const QString arquivo = pasta_ + u'/' + n->NumID() + QStringLiteral("-nfe.xml");
    QFile a(arquivo);
    if (!a.open(QIODevice::WriteOnly)) return arquivo;
    a.write(n->XMLAssinado().toUtf8());
    a.close();
    const QString assinatura = kvtest::nfe::verificaAssinatura(arquivo, QStringLiteral("infNFe"));
    if (!assinatura.isEmpty()) return QStringLiteral("xmlsec1: ") + assinatura;
    // xmllint with the official schema, as a peer reads it.
    QProcess x;
    x.setProcessChannelMode(QProcess::MergedChannels);
    const QString pl = kvtest::arquivoCompartilhado(QStringLiteral("schemas/nfe/PL_009_V4"));
    QFile nfe(pasta_ + QStringLiteral("/so-nfe.xml"));
    nfe.open(QIODevice::WriteOnly);
    QString so = n->XMLAssinado();
    so.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*>")));
    nfe.write(so.toUtf8());
    nfe.close();
    x.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                        pl + QStringLiteral("/nfe_v4.00.xsd"), nfe.fileName()});
    x.waitForFinished(60000);
    if (x.exitCode() != 0) return QStringLiteral("xmllint: ") + QString::fromUtf8(x.readAll());
    try {
      if (!c.Enviar(1, false, true)) return QStringLiteral("envio: ") + c.WebServices().Recepcao->Mensagem;
    } catch (const std::exception& e) {
      return QStringLiteral("envio: ") + QString::fromUtf8(e.what());
    }
    if (n->cStat() != 100) return QStringLiteral("autoridade: %1 %2").arg(n->cStat()).arg(n->Msg());
    return {};
  }

  QString xml(FluxoNFe& f) { return f.KvNFe1().NotasFiscais().Items(0)->XMLAssinado(); }
  static QString tag(const QString& x, const QString& nome, int n = 0) {
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(nome));
    auto it = re.globalMatch(x);
    for (int i = 0; it.hasNext(); ++i) {
      const auto m = it.next();
      if (i == n) return m.captured(1);
    }
    return QStringLiteral("<none>");
  }

  // The company's options and regime back to the plain normal regime.
  void limpaOpcoes() {
    p.executa("update empresa set empresasimplesnacional='F',nfeobservacaopadrao='F',NfeBaseCalculocomIpi='F',"
              "nfebasecalculocomfrete='F',nfebasecalculocomacrescimo='F',CalcularIcmsRetido='F',"
              "nfedestacaricmsnormal='F',nfecalcimportacaoalternativo='F'");
    p.executa("update configfiscal set crt='3'");
    p.executa("delete from cfblob where nome in ('nfeenviarcodfornecedor','nfeexibirseriaisitens')");
    QFile::remove(CaminhoPrograma(QStringLiteral("\\TabelaIBPTaxSP15.1.B.csv")));
  }
  void opcao(const char* nome, bool global = false) {
    if (global)
      p.executa(QStringLiteral("insert into cfblob (nome,status) values ('%1','T')").arg(QLatin1String(nome)));
    else p.executa(QStringLiteral("update empresa set %1='T'").arg(QLatin1String(nome)));
  }
  // Runs the cases: each built, signed, checked and authorised, then its own checks.
  void roda(const QList<CasoNFe>& casos) {
    for (const CasoNFe& c : casos) {
      SCOPED_TRACE(c.nome);
      limpaOpcoes();
      p.roteiro.limpa();
      const QString chave = c.prepara(*this);
      auto f = abre(chave.section(u'|', 0, 0), chave.section(u'|', 1));
      if (c.tela) c.tela(*f);
      const QString r = emite(*f);
      QStringList msgs;
      for (const auto& m : p.roteiro.mensagens()) msgs << m.texto;
      EXPECT_TRUE(r.isEmpty()) << txt(r) << "\n" << txt(msgs.join(u'\n'));
      if (r.isEmpty() && c.confere) c.confere(xml(*f));
      f->KvNFe1().NotasFiscais().Clear();
    }
  }
  static ItemMov item(const char* codigo, double qtde, double preco, const char* sittrib,
                      const QList<QPair<QString, QString>>& extra = {}) {
    return ItemMov{QString::fromLatin1(codigo), qtde, preco, QString::fromLatin1(sittrib), extra};
  }

  QString pasta_;
};

using C = QList<QPair<QString, QString>>;

TEST_F(MontagemNFe, RegimeNormalPorCst) {
  roda({
      {"CST 10 com MVA 0,4",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00002010"), QStringLiteral("ANA"),
                     {item("0001", 2, 10, "010", C{{"icmssubstituicao", "18"}, {"mva", "0.4"}})}, QStringLiteral("5102"),
                     0, 5.04);
         return QStringLiteral("VN-00002010|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("CST")), QStringLiteral("10"));
         EXPECT_EQ(tag(x, QStringLiteral("pMVAST")), QStringLiteral("40.0000"));
         EXPECT_EQ(tag(x, QStringLiteral("vBCST")), QStringLiteral("28.00"));
         EXPECT_EQ(tag(x, QStringLiteral("vICMSST")), QStringLiteral("5.04"));
         EXPECT_EQ(tag(x, QStringLiteral("vST")), QStringLiteral("5.04"));
         EXPECT_EQ(tag(x, QStringLiteral("vNF")), QStringLiteral("25.04"));
       }},
      {"CST 20 com redução",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00002020"), QStringLiteral("ANA"),
                     {item("0001", 1, 100, "020", C{{"reducaobase", "33.33"}})});
         return QStringLiteral("VN-00002020|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_EQ(tag(x, QStringLiteral("pRedBC")), QStringLiteral("33.3300"));
         EXPECT_EQ(tag(x, QStringLiteral("vBC")), QStringLiteral("66.67"));
         EXPECT_EQ(tag(x, QStringLiteral("vICMS")), QStringLiteral("12.00"));
       }},
      {"CST 40 e 41",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00002040"), QStringLiteral("ANA"),
                     {item("0001", 1, 10, "040", C{{"icms", "0"}}), item("0002", 1, 10, "041", C{{"icms", "0"}})});
         return QStringLiteral("VN-00002040|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_TRUE(x.contains(QLatin1String("<ICMS40><orig>0</orig><CST>40</CST></ICMS40>"))) << txt(x);
         EXPECT_TRUE(x.contains(QLatin1String("<CST>41</CST>")));
       }},
      {"CST 60 de combustível com repasse",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00002060"), QStringLiteral("ANA"),
                     {item("0004", 10, 6, "060", C{{"icms", "0"}, {"icmssubstituicao", "18"}})}, QStringLiteral("5656"));
         return QStringLiteral("VN-00002060|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_TRUE(x.contains(QLatin1String("<ICMSST>"))) << txt(x);
         EXPECT_EQ(tag(x, QStringLiteral("cProdANP")), QStringLiteral("820101034"));
         EXPECT_EQ(tag(x, QStringLiteral("vBCSTDest")), QStringLiteral("60.00"));
       }},
      {"CST 90",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00002090"), QStringLiteral("ANA"), {item("0001", 1, 50, "090")});
         return QStringLiteral("VN-00002090|ANA");
       },
       nullptr,
       [](const QString& x) { EXPECT_EQ(tag(x, QStringLiteral("vICMS")), QStringLiteral("9.00")); }},
      {"IPI",
       [](MontagemNFe& t) {
         t.movimento(QStringLiteral("VN-00002091"), QStringLiteral("ANA"),
                     {item("0001", 2, 10, "000", C{{"ipi", "10"}, {"vlipi", "2"}, {"ipicst", "'50'"}})});
         return QStringLiteral("VN-00002091|ANA");
       },
       nullptr,
       [](const QString& x) {
         EXPECT_TRUE(x.contains(QLatin1String("<IPITrib><CST>50</CST><vBC>20.00</vBC><pIPI>10.0000</pIPI>"
                                              "<vIPI>2.00</vIPI></IPITrib>")))
             << txt(x);
         EXPECT_EQ(tag(x, QStringLiteral("vIPI"), 1), QStringLiteral("2.00"));
         EXPECT_EQ(tag(x, QStringLiteral("vNF")), QStringLiteral("22.00"));
       }},
  });
}


TEST_F(MontagemNFe, VendaNormalAssinadaValidadaEAutorizada) {
  movimento(QStringLiteral("VN-00001001"), QStringLiteral("ANA"),
            {{QStringLiteral("0001"), 2, 10}, {QStringLiteral("0002"), 1, 5.5}});
  recebivel(QStringLiteral("VN-00001001"), QStringLiteral("ANA"), QStringLiteral("DINHEIRO"), 25.5, true);
  auto f = abre(QStringLiteral("VN-00001001"), QStringLiteral("ANA"));
  const QString r = emite(*f);
  EXPECT_TRUE(r.isEmpty()) << txt(r) << txt(p.roteiro.mensagens().empty() ? QString() : p.roteiro.ultima().texto);
  const QString x = xml(*f);
  EXPECT_EQ(tag(x, QStringLiteral("vNF")), QStringLiteral("25.50"));
  EXPECT_EQ(tag(x, QStringLiteral("tPag")), QStringLiteral("01"));
}

}  // namespace
