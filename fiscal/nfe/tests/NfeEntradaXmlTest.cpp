// The purchase entry from a supplier's XML: the note read only as far as its
// signature holds, and the posting of the purchase, on the test server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include <mysql.h>
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/KvConnect.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/nfce/tests/NFCeTeste.h"
#include "fiscal/nfe/NfeAssociacao.h"
#include "fiscal/nfe/NfeEntradaXml.h"
#include "fiscal/nfe/tests/NfeEntradaXmlTeste.h"
#include "fiscal/pcnNFe.h"
#include "platform/KvDialogo.h"
#include "stock/EstMovSessao.h"
#include "stock/UntFuncoesEstoque.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "db/FusoDaLoja.h"
#include "tests/support/KvContadorParadoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"
#include "tests/support/KvProgressoAbertoTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvTestDb.h"

namespace kv::teste {
int& esperaTravaCompraXml();
}

using namespace kvtest::entrada;
using nfeentrada::BuscaProduto;

namespace {

// What the signature library's own command line says of a file.
bool xmlsec1Aceita(const QByteArray& xml, const QString& ca) {
  QTemporaryDir dir;
  const QString arq = dir.filePath(QStringLiteral("nota.xml"));
  QFile f(arq);
  f.open(QIODevice::WriteOnly);
  f.write(xml);
  f.close();
  QProcess p;
  p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
                                      QStringLiteral("infNFe"), QStringLiteral("--trusted-pem"), ca, arq});
  p.waitForFinished(30000);
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QByteArray latin1(const QByteArray& utf8) {
  QString t = QString::fromUtf8(utf8);
  if (t.startsWith(QLatin1String("<?xml"))) t = t.mid(t.indexOf(QLatin1String("?>")) + 2);
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + t.toLatin1();
}

// ---- the note as its signature holds it (no database) -------------------------------

struct CasoLeitura {
  const char* nome;
  std::function<QByteArray()> arquivo;
  const char* recusa;  // part of the refusal; empty when accepted
};

class LeituraNotaFornecedor : public ::testing::Test {
protected:
  static QString ca() { return kvtest::certificadosTeste().ca(); }
  // The test note with escrito replaced by trocado, read and refused; its error,
  // naming the value put in (the text between trocado's tags).
  static QString recusadaComTroca(const char* escrito, const char* trocado, QString* Valor) {
    const nfeentrada::NotaFornecedor lida = lidaComTroca(escrito, trocado);
    EXPECT_FALSE(lida.Erro.startsWith(u"trecho ausente")) << lida.Erro.toStdString();
    EXPECT_FALSE(lida.Aceita());
    *Valor = QString::fromLatin1(trocado).section(u'>', 1).section(u'<', 0, 0);
    return lida.Erro;
  }
  // The test note with the text escrito replaced by trocado, signed by its issuer and
  // read; refused with "trecho ausente" when the note does not hold escrito.
  static nfeentrada::NotaFornecedor lidaComTroca(const char* escrito, const char* trocado) {
    NotaXml n;
    QString inf = infNFeXml(n);
    const qsizetype i = inf.indexOf(QLatin1String(escrito));
    if (i < 0) {
      nfeentrada::NotaFornecedor ausente;
      ausente.Erro = QStringLiteral("trecho ausente: ") + QLatin1String(escrito);
      return ausente;
    }
    inf.replace(i, qsizetype(qstrlen(escrito)), QLatin1String(trocado));
    const QByteArray nfe =
        (QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + inf + QStringLiteral("</NFe>")).toUtf8();
    return nfeentrada::LeNotaFornecedor(
        kv::assinaXml(nfe, QStringLiteral("NFe"), QStringLiteral("infNFe"), certificadoXml(pfxDoEmitente(n))), ca());
  }
};

TEST_F(LeituraNotaFornecedor, FormasDeOutrosEmitentesSaoLidasPelaAssinatura) {
  NotaXml base;
  base.xNome = QStringLiteral("Distribuição Ção Ltda");
  const QString chave = chaveXml(base);
  const QByteArray assinada = nfeAssinada(base);
  QByteArray prefixada = nfeAssinada(base);  // the same note with the NF-e namespace under a prefix, signed so
  {
    NotaXml n = base;
    QString inf = infNFeXml(n);
    inf.replace(QRegularExpression(QStringLiteral("<(/?)([A-Za-z])")), QStringLiteral("<\\1nfe:\\2"));
    const QByteArray doc =
        (QStringLiteral("<nfe:NFe xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\">") + inf + QStringLiteral("</nfe:NFe>"))
            .toUtf8();
    prefixada = kv::assinaXml(doc, QStringLiteral("NFe"), QStringLiteral("infNFe"), certificadoXml("semsan.pfx"));
  }
  const std::vector<CasoLeitura> casos{
      {"nota sem protocolo", [&] { return assinada; }, ""},
      {"processada com declaração e BOM",
       [&] {
         QByteArray b("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
         b.append(nfeProc(assinada, chave));
         return b;
       },
       ""},
      {"ISO-8859-1 declarada", [&] { return latin1(nfeProc(assinada, chave)); }, ""},
      {"indentada fora do grupo assinado", [&] { return nfeProc(assinada, chave, "\n    "); }, ""},
      {"prefixo de namespace", [&] { return prefixada; }, ""},
  };
  for (const CasoLeitura& c : casos) {
    SCOPED_TRACE(c.nome);
    const QByteArray arq = c.arquivo();
    const nfeentrada::NotaFornecedor n = nfeentrada::LeNotaFornecedor(arq, ca());
    ASSERT_TRUE(n.Aceita()) << n.Erro.toStdString();
    EXPECT_EQ(n.Chave, chave);
    EXPECT_EQ(n.NFe->emit.xNome, QStringLiteral("Distribuição Ção Ltda"));
    EXPECT_EQ(n.NFe->ide.nNF, 123);
    EXPECT_EQ(double(n.NFe->total.ICMSTot.vNF), 20.0);
    EXPECT_TRUE(xmlsec1Aceita(arq, ca()));
  }
}

// A signed note whose amount is no number ("1O.00") is refused naming it: it was
// once read as a discount of 0.
TEST_F(LeituraNotaFornecedor, ValorQueNaoENumeroRecusaANota) {
  NotaXml n;
  n.itens[0].vDesc = 1;
  QString inf = infNFeXml(n);
  const qsizetype i = inf.indexOf(QStringLiteral("<vDesc>1.00</vDesc>"));
  ASSERT_GE(i, 0);
  inf.replace(i, 19, QStringLiteral("<vDesc>1O.00</vDesc>"));
  const QByteArray nfe =
      (QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + inf + QStringLiteral("</NFe>")).toUtf8();
  const nfeentrada::NotaFornecedor lida = nfeentrada::LeNotaFornecedor(
      kv::assinaXml(nfe, QStringLiteral("NFe"), QStringLiteral("infNFe"), certificadoXml(pfxDoEmitente(n))), ca());
  EXPECT_FALSE(lida.Aceita());
  EXPECT_TRUE(lida.Erro.contains(u"'1O.00' não é um valor numérico válido")) << lida.Erro.toStdString();
}

// A signed note refused for a value that is no number says in which tag it stood (the
// user has to find it in the supplier's note), an exponent in an amount included.
TEST_F(LeituraNotaFornecedor, RecusaDeNumeroNomeiaATag) {
  const struct {
    const char* escrito;
    const char* trocado;
    const char* tag;
  } casos[] = {
      {"<vNF>20.00</vNF>", "<vNF>2e1</vNF>", "<vNF>"},
      {"<vFrete>0.00</vFrete>", "<vFrete>0,0O</vFrete>", "<vFrete>"},
      {"<CEP>01003000</CEP>", "<CEP>0100300O</CEP>", "<CEP>"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.trocado);
    QString valor;
    const QString erro = recusadaComTroca(c.escrito, c.trocado, &valor);
    EXPECT_TRUE(erro.contains(QStringLiteral("'%1' não é um valor").arg(valor)) &&
                erro.contains(QStringLiteral("válido (%1)").arg(QLatin1StringView(c.tag))))
        << erro.toStdString();
  }
}

// A signed note whose whole number holds a letter is refused naming it: the supplier's
// CEP 0100300O was once read as 100300 and its municipality 355O308 as 355308.
TEST_F(LeituraNotaFornecedor, InteiroComLetraRecusaANota) {
  const struct {
    const char* escrito;
    const char* trocado;
  } casos[] = {
      {"<CEP>01003000</CEP>", "<CEP>0100300O</CEP>"},
      {"<cMun>3550308</cMun>", "<cMun>355O308</cMun>"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.trocado);
    QString valor;
    const QString erro = recusadaComTroca(c.escrito, c.trocado, &valor);
    EXPECT_TRUE(erro.contains(QStringLiteral("'%1' não é um valor inteiro válido").arg(valor))) << erro.toStdString();
  }
}

TEST_F(LeituraNotaFornecedor, CopiasForjadasNaoSaoLidasEArquivosHostisSaoRecusados) {
  NotaXml n;
  n.extraTotal = QStringLiteral("<!-- <ICMSTot><vNF>99999.00</vNF></ICMSTot> -->");
  const QString chave = chaveXml(n);
  const QByteArray assinada = nfeAssinada(n);
  // The forged note: a copy of infNFe with other values in a comment before the real one.
  NotaXml forjada = n;
  forjada.extraTotal.clear();
  forjada.itens[0].vUnCom = 1;
  forjada.xNome = QStringLiteral("FORJADO");
  const QByteArray comentario = "<!--" + infNFeXml(forjada).toUtf8() + "-->";
  auto antesDoInf = [&](QByteArray x, const QByteArray& poe) { return x.replace("<infNFe ", QByteArray(poe + "<infNFe ")); };

  // Accepted with the genuine values only.
  for (const QByteArray& arq : QList<QByteArray>{antesDoInf(assinada, comentario), antesDoInf(nfeProc(assinada, chave), comentario)}) {
    const nfeentrada::NotaFornecedor lida = nfeentrada::LeNotaFornecedor(arq, ca());
    ASSERT_TRUE(lida.Aceita()) << lida.Erro.toStdString();
    EXPECT_EQ(lida.NFe->emit.xNome, QStringLiteral("Outra Empresa Ltda"));
    EXPECT_EQ(lida.NFe->det.GetItem(0)->prod.vUnCom, 10.0);
    EXPECT_EQ(double(lida.NFe->total.ICMSTot.vNF), 20.0);
    EXPECT_FALSE(lida.Xml.contains("FORJADO"));
    EXPECT_FALSE(lida.Xml.contains("99999"));
    EXPECT_TRUE(xmlsec1Aceita(arq, ca()));
  }

  NotaXml outra = n;
  outra.nNF = 124;
  const QByteArray outraAssinada = nfeAssinada(outra);
  const QByteArray segundaNFe =
      nfeProc(assinada, chave).replace("<protNFe", QByteArray(outraAssinada.mid(outraAssinada.indexOf("<NFe")) + "<protNFe"));
  QByteArray idRepetido = nfeProc(assinada, chave);
  idRepetido.replace("<infProt>", QByteArray("<infProt Id=\"NFe" + chave.toUtf8() + "\">"));
  QByteArray alterada = assinada;
  alterada.replace("<vNF>20.00</vNF>", "<vNF>2.00</vNF>");
  const QByteArray semAssinatura =
      (QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + infNFeXml(n) + QStringLiteral("</NFe>")).toUtf8();
  // A signature over another element of the note: its supplement, not infNFe.
  const QByteArray sobreOutro = kv::assinaXml(
      (QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + infNFeXml(n) +
       QStringLiteral("<infNFeSupl Id=\"S1\"><qrCode>x</qrCode></infNFeSupl></NFe>"))
          .toUtf8(),
      QStringLiteral("NFe"), QStringLiteral("infNFeSupl"), certificadoXml("semsan.pfx"));
  QByteArray outraChave = nfeProc(assinada, chave);
  outraChave.replace(QByteArray("<chNFe>" + chave.toUtf8()), QByteArray("<chNFe>" + chave.left(43).toUtf8() + "9"));
  const QByteArray comDoctype = "<!DOCTYPE NFe [<!ENTITY x \"y\">]>" + assinada.mid(assinada.indexOf("<NFe"));

  struct Hostil {
    const char* nome;
    QByteArray arquivo;
    const char* recusa;
    bool xmlsecAceita;
  };
  const std::vector<Hostil> hostis{
      {"segunda NFe", segundaNFe, "mais de uma NF-e", true},
      {"Id repetido", idRepetido, "mais de uma vez", true},
      {"assinatura sobre outro elemento", sobreOutro, "não se refere ao grupo infNFe", false},
      {"valor mudado depois de assinar", alterada, "assinatura não confere", false},
      {"sem assinatura", semAssinatura, "não está assinada", false},
      {"certificado de outra base de CNPJ", nfeAssinada(n, QStringLiteral("cliente.pfx")), "não é do emitente", true},
      {"chave do protocolo diferente", outraChave, "difere da chave", true},
      {"DOCTYPE", comDoctype, "DOCTYPE", true},
  };
  for (const Hostil& h : hostis) {
    SCOPED_TRACE(h.nome);
    const nfeentrada::NotaFornecedor lida = nfeentrada::LeNotaFornecedor(h.arquivo, ca());
    EXPECT_FALSE(lida.Aceita());
    EXPECT_TRUE(lida.Erro.contains(QString::fromUtf8(h.recusa))) << lida.Erro.toStdString();
    // The verifier's verdict on the signature is the command line tool's.
    if (std::string(h.nome) != "segunda NFe" && std::string(h.nome) != "Id repetido" &&
        std::string(h.nome) != "DOCTYPE" && std::string(h.nome) != "assinatura sobre outro elemento") {
      const auto v = kv::verificaAssinaturas(h.arquivo, ca());
      const bool valida = !v.empty() && v[0].valida;
      EXPECT_EQ(valida, xmlsec1Aceita(h.arquivo, ca()));
    }
    EXPECT_EQ(xmlsec1Aceita(h.arquivo, ca()), h.xmlsecAceita);
  }
}

// A signed note whose access key is not its own (another number, series or
// issuer in the key than in the note, a check digit that does not hold) or that
// is an NFC-e is refused naming what differs: the purchase took the note's
// number and the key's digits apart, and an NFC-e went in as model 55.
TEST_F(LeituraNotaFornecedor, ChaveQueNaoEDaNotaRecusaANota) {
  using namespace Qt::StringLiterals;
  const NotaXml n;
  const QString chave = chaveXml(n);
  // The note with another key (its cDV following) and the replacements given.
  const auto assinada = [&](const QString& outraChave, const QList<std::pair<QString, QString>>& trocas) {
    QString inf = infNFeXml(n);
    inf.replace(u"Id=\"NFe"_s + chave, u"Id=\"NFe"_s + outraChave);
    inf.replace(u"<cDV>"_s + chave.right(1) + u"</cDV>"_s, u"<cDV>"_s + outraChave.right(1) + u"</cDV>"_s);
    for (const auto& [de, para] : trocas) {
      EXPECT_TRUE(inf.contains(de)) << de.toStdString();
      inf.replace(de, para);
    }
    return kv::assinaXml(
        (u"<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"_s + inf + u"</NFe>"_s).toUtf8(), u"NFe"_s,
        u"infNFe"_s, certificadoXml(pfxDoEmitente(n)));
  };
  NotaXml outroEmitente = n;
  outroEmitente.emitCnpj = u"99888777000100"_s;
  QString dvErrado = chave;
  dvErrado[43] = QChar(u'0' + (chave.right(1).toInt() + 1) % 10);
  const QString nfce = comDigitoChave(chave.left(20) + u"65"_s + chave.mid(22, 21));
  const struct {
    const char* nome;
    QByteArray arquivo;
    QString recusa;
  } casos[] = {
      {"numero", assinada(chave, {{u"<nNF>123</nNF>"_s, u"<nNF>124</nNF>"_s}}),
       u"traz o número [000000123], e a nota [000000124]"_s},
      {"serie", assinada(chave, {{u"<serie>1</serie>"_s, u"<serie>2</serie>"_s}}), u"traz a série [001], e a nota [002]"_s},
      {"emitente", assinada(chaveXml(outroEmitente), {}),
       u"traz o CNPJ/CPF do emitente [99888777000100], e a nota [11444777000161]"_s},
      {"digito", assinada(dvErrado, {}), u"o dígito verificador da chave de acesso ["_s + dvErrado + u"] não confere"_s},
      {"nfce", assinada(nfce, {{u"<mod>55</mod>"_s, u"<mod>65</mod>"_s}}),
       u"a nota é do modelo [65]: esta entrada lança só a NF-e (modelo 55)."_s},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const nfeentrada::NotaFornecedor lida = nfeentrada::LeNotaFornecedor(c.arquivo, ca());
    EXPECT_FALSE(lida.Aceita());
    EXPECT_TRUE(lida.Erro.contains(c.recusa)) << lida.Erro.toStdString();
  }
}

// A key is the note's own in each form a supplier issues it: in contingency
// (its form of emission in the key), and with a code of zeros, which the
// reader keeps apart from a code never given.
TEST_F(LeituraNotaFornecedor, ChaveDaNotaEmContingenciaOuDeCodigoZeradoEAceita) {
  using namespace Qt::StringLiterals;
  const NotaXml n;
  const QString chave = chaveXml(n);
  const struct {
    const char* nome;
    QString chave;
    QString de, para;
  } casos[] = {
      {"contingencia SVC-AN", comDigitoChave(chave.left(34) + u"6"_s + chave.mid(35, 8)), u"<tpEmis>1</tpEmis>"_s,
       u"<tpEmis>6</tpEmis>"_s},
      {"codigo zerado", comDigitoChave(chave.left(35) + u"00000000"_s), u"<cNF>12345678</cNF>"_s,
       u"<cNF>00000000</cNF>"_s},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    QString inf = infNFeXml(n);
    inf.replace(u"Id=\"NFe"_s + chave, u"Id=\"NFe"_s + c.chave);
    inf.replace(u"<cDV>"_s + chave.right(1) + u"</cDV>"_s, u"<cDV>"_s + c.chave.right(1) + u"</cDV>"_s);
    ASSERT_TRUE(inf.contains(c.de));
    inf.replace(c.de, c.para);
    const QByteArray arquivo = kv::assinaXml(
        (u"<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"_s + inf + u"</NFe>"_s).toUtf8(), u"NFe"_s,
        u"infNFe"_s, certificadoXml(pfxDoEmitente(n)));
    const nfeentrada::NotaFornecedor lida = nfeentrada::LeNotaFornecedor(nfeProc(arquivo, c.chave), ca());
    ASSERT_TRUE(lida.Aceita()) << lida.Erro.toStdString();
    EXPECT_EQ(lida.Chave, c.chave);
  }
}

// A processed note whose protocol is no authorisation of use (a denial) is
// refused naming the authority's answer: it went in as a purchase, its stock and
// payables with it. An authorisation out of time (150) is one.
TEST_F(LeituraNotaFornecedor, ProtocoloSemAutorizacaoRecusaANota) {
  const NotaXml n;
  const QString chave = chaveXml(n);
  const QByteArray processada = nfeProc(nfeAssinada(n), chave);
  const QByteArray autorizada = "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>";
  ASSERT_TRUE(processada.contains(autorizada));
  const struct {
    const char* protocolo;
    const char* recusa;  // empty: accepted
  } casos[] = {
      {"<cStat>302</cStat><xMotivo>Uso Denegado: Irregularidade fiscal do destinatario</xMotivo>",
       "o protocolo da nota traz [302 - Uso Denegado: Irregularidade fiscal do destinatario]: ela não teve o uso "
       "autorizado pela Sefaz."},
      {"<cStat>110</cStat><xMotivo>Uso Denegado</xMotivo>", "[110 - Uso Denegado]"},
      {"<xMotivo>sem status</xMotivo>", "[ - sem status]"},
      {"<cStat>150</cStat><xMotivo>Autorizado o uso da NF-e, autorizacao fora de prazo</xMotivo>", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.protocolo);
    const nfeentrada::NotaFornecedor lida =
        nfeentrada::LeNotaFornecedor(QByteArray(processada).replace(autorizada, c.protocolo), ca());
    if (*c.recusa == 0) {
      EXPECT_TRUE(lida.Aceita()) << lida.Erro.toStdString();
      continue;
    }
    EXPECT_FALSE(lida.Aceita());
    EXPECT_TRUE(lida.Erro.contains(QString::fromUtf8(c.recusa))) << lida.Erro.toStdString();
  }
}

// ---- the posting ------------------------------------------------------------------------

class EntradaXml : public CenarioEntrada {
protected:
  void SetUp() override {
    CenarioEntrada::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(QDir().mkpath(p.amb.pasta() + QStringLiteral("/xml")));
  }
  void TearDown() override {
    kv::teste::defineFalhaLancamento({});
    CenarioEntrada::TearDown();
  }

  QString grava(const QByteArray& xml) {
    const QString a = p.amb.pasta() + QStringLiteral("/xml/nota%1.xml").arg(++arquivos_);
    QFile f(a);
    f.open(QIODevice::WriteOnly);
    f.write(xml);
    return a;
  }

  nfeentrada::ResultadoCompraXml lanca(const QByteArray& xml, nfeentrada::OpcoesCaptura o = {},
                                       bool financeiro = true) {
    nfeentrada::PedidoCompraXml pd;
    pd.Empresa = QStringLiteral("LOJA");
    pd.Arquivo = grava(xml);
    pd.Opcoes = o;
    nfeentrada::PerguntasCompraXml q;
    q.IncluirFinanceiro = [financeiro] { return financeiro; };
    return nfeentrada::LancaCompraXml(SessaoMovimentoDoPrograma(SessaoDoPrograma()), pd, q);
  }
  // A note of one item of the supplier's code, captured by the relate method
  // with the purchase changing the product's values.
  nfeentrada::ResultadoCompraXml lancaRelacionando(const QString& CodigoFornecedor, double Qtde, double Preco) {
    p.executa("insert into cfblob (nome,status) values ('compramudavalor','T')");
    NotaXml n;
    n.itens[0].cProd = CodigoFornecedor;
    n.itens[0].qCom = Qtde;
    n.itens[0].vUnCom = Preco;
    nfeentrada::OpcoesCaptura o;
    o.Busca = BuscaProduto::Relaciona;
    return lanca(nfeAssinada(n), o);
  }

  // Note nNF with one duplicate, entered with its payables; while the user is
  // asked for them, the other workstation runs Mudanca.
  nfeentrada::ResultadoCompraXml lancaMudandoNaPergunta(const kvtest::EstacaoTeste& Outra, int nNF,
                                                        const char* Mudanca) {
    NotaXml n;
    n.nNF = nNF;
    n.dups = {{"2027-01-10", 20}};
    nfeentrada::PedidoCompraXml pd;
    pd.Empresa = QStringLiteral("LOJA");
    pd.Arquivo = grava(nfeAssinada(n));
    nfeentrada::PerguntasCompraXml q;
    q.IncluirFinanceiro = [&] {
      Outra.executa(Mudanca);
      return true;
    };
    return nfeentrada::LancaCompraXml(SessaoMovimentoDoPrograma(SessaoDoPrograma()), pd, q);
  }

  // The tables the posting writes, as one text (compared before and after).
  // A value with the trailing zeros of its decimals dropped ("3.3300" gives "3.33").
  QString limpo(const char* sql) const {
    QString v = p.valor(QString::fromUtf8(sql));
    v.replace(QRegularExpression(QStringLiteral("(\\d\\.\\d*?)0+(?=\\D|$)")), QStringLiteral("\\1"));
    v.replace(QRegularExpression(QStringLiteral("(\\d)\\.(?=\\D|$)")), QStringLiteral("\\1"));
    return v;
  }

  QString retrato() const {
    QString r;
    for (const char* s :
         {"select count(*),coalesce(group_concat(numero),'') from venda", "select count(*) from vendadet",
          "select count(*),coalesce(group_concat(fantasia),'') from fornec", "select count(*) from recpag",
          "select group_concat(concat(codigo,':',saldo,':',coalesce(precocompra,''),':',coalesce(validade,''),':',"
          "coalesce(precocusto,''),':',coalesce(precocustoantigo,''),':',coalesce(customedio,'')) order by codigo) from estoque",
          "select Compra from contador"})
      r += p.valor(QString::fromLatin1(s)) + u'|';
    return r;
  }

  int arquivos_ = 0;
};

TEST_F(EntradaXml, CompraLancadaComFornecedorItensEstoqueEFinanceiro) {
  NotaXml n;
  n.itens[0].qCom = 3;
  n.itens[0].vUnCom = 20;
  n.itens[0].vDesc = 10;  // 3.33 a unit, 16.65 %
  n.itens[0].pMVAST = 40;
  ItemXml segundo;
  segundo.cProd = QStringLiteral("0002");
  segundo.vFrete = 1.5;
  segundo.pICMS = 0;
  segundo.vBC = 0;
  n.itens.push_back(segundo);
  n.dups = {{"2027-01-10", 20}, {"2027-02-10", 20}, {"2027-03-10", 35.82}};
  nfeentrada::OpcoesCaptura o;
  o.DividirMVA = true;
  const auto r = lanca(nfeProc(nfeAssinada(n), chaveXml(n)), o);
  ASSERT_TRUE(r.Feito) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(r.Numero.startsWith(QLatin1String("CP-")));
  EXPECT_EQ(limpo("select concat(cliente,'|',tipo,'|',danfe,'|',nf,'|',0+total,'|',modelo) from venda"),
            QStringLiteral("OUTRA|2|%1|000123|75.82|55").arg(chaveXml(n)));
  EXPECT_EQ(p.valor("select concat(cgc,'|',nome,'|',cep,'|',uf) from fornec"),
            QStringLiteral("11.444.777/0001-61|Outra Empresa Ltda|01003-000|SP"));
  EXPECT_EQ(limpo("select concat(0+qtde,'|',0+vldesconto,'|',0+desconto,'|',0+mva,'|',sittrib,'|',coalesce(0+valorfrete,'N'),'|',"
                    "coalesce(0+valorbcicms,'N')) from vendadet where codigo='0001'"),
            QStringLiteral("3|3.33|16.65|0.4|010|N|60"));
  EXPECT_EQ(limpo("select concat(coalesce(0+valorfrete,'N'),'|',coalesce(0+valorbcicms,'N'),'|',coalesce(0+valoricms,'N'))"
                    " from vendadet where codigo='0002'"),
            QStringLiteral("1.5|N|N"));
  EXPECT_EQ(limpo("select group_concat(concat(codigo,':',0+saldo) order by codigo) from estoque where saldo<>0"),
            QStringLiteral("0001:3,0002:2"));
  // The stock recount agrees with what the posting moved.
  EXPECT_EQ(RecontaProduto(SessaoDoPrograma(), QStringLiteral("0001"), QStringLiteral("LOJA"), false, false), 3.0);
  EXPECT_EQ(limpo("select group_concat(concat(documento,'|',0+valorprevisto,'|',datavencimento,'|',historico) order by "
                    "documento separator '#') from recpag"),
            QStringLiteral("%1-F01|20|2027-01-10|Pag. Pré, Prestação 01/03 Ref.: %1 Associado a NFe: NFe%2#"
                           "%1-F02|20|2027-02-10|Pag. Pré, Prestação 02/03 Ref.: %1 Associado a NFe: NFe%2#"
                           "%1-F03|35.82|2027-03-10|Pag. Pré, Prestação 03/03 Ref.: %1 Associado a NFe: NFe%2")
                .arg(r.Numero, chaveXml(n)));
  EXPECT_EQ(p.roteiro.ultima().titulo, QStringLiteral("Sucesso"));

  // The same note again is refused with the number and date of its entry.
  const QString antes = retrato();
  p.roteiro.limpa();
  EXPECT_FALSE(lanca(nfeAssinada(n)).Feito);
  EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("Número do movimento [") + r.Numero + QStringLiteral("] data [")));
  EXPECT_EQ(retrato(), antes);
}

// The capture's options, remembered in the program's ini file for the next
// capture, when that file cannot be written (a folder in its place): the log
// names it, and the capture goes on with the options given.
TEST_F(EntradaXml, OpcoesQueNaoPodemSerGuardadasVaoAoLog) {
  const QString ini = ArquivoIniPrograma();
  QFile::remove(ini);
  ASSERT_TRUE(QDir().mkpath(ini + QStringLiteral("/dentro")));
  nfeentrada::PedidoCompraXml pd;
  nfeentrada::PerguntasCompraXml q;
  EXPECT_FALSE(nfeentrada::LancaCompraXml(SessaoMovimentoDoPrograma(SessaoDoPrograma()), pd, q).Feito);
  EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ana, selecione uma empresa para continuar!"));
  EXPECT_EQ(p.valor(QStringLiteral("select count(*) from ") + TabelaLogAtual +
                    QStringLiteral(" where operacao='NFe Entrada' and detalhe like ") +
                    EntreAspas(QStringLiteral("%Opções da captura não gravadas em ") + ini + QStringLiteral(": %"))),
            QStringLiteral("1"));
  QDir(ini).removeRecursively();
}

TEST_F(EntradaXml, FornecedorEDestinatarioPorFormaDaNota) {
  struct Caso {
    const char* nome;
    std::function<void(NotaXml&)> nota;
    const char* cnpjEmpresa;
    bool feito;
    const char* fornec;  // the supplier row written
  };
  const std::vector<Caso> casos{
      {"emitente com CPF", [](NotaXml& n) { n.emitCpf = QStringLiteral("11144477735"); n.xFant = QString(); }, "11.222.333/0001-81",
       true, "111.444.777-35|Outra Empresa Ltda"},
      {"fantasia em branco", [](NotaXml& n) { n.xFant = QStringLiteral("  "); }, "11.222.333/0001-81", true,
       "11.444.777/0001-61|Outra Empresa Ltda"},
      {"nota para outra empresa", [](NotaXml& n) { n.destCnpj = QStringLiteral("11444777000161"); }, "11.222.333/0001-81",
       false, ""},
      {"empresa sem CNPJ aceita qualquer destinatário", [](NotaXml& n) { n.destCnpj = QStringLiteral("11444777000161"); },
       "", true, "11.444.777/0001-61|OUTRA"},
      {"importação: o fornecedor é o destinatário",
       [](NotaXml& n) {
         n.natOp = QStringLiteral("IMPORTACAO");
         n.emitCnpj = QStringLiteral("11222333000181");
         n.destCnpj = QStringLiteral("11444777000161");
         n.destNome = QStringLiteral("Exterior Trading");
       },
       "", true, "11.444.777/0001-61|Exterior Trading"},
  };
  int nf = 200;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from fornec");
    p.executa(QStringLiteral("update empresa set cnpj='%1'").arg(QLatin1String(c.cnpjEmpresa)));
    NotaXml n;
    n.nNF = ++nf;
    c.nota(n);
    const QString antes = retrato();
    p.roteiro.limpa();
    const auto r = lanca(nfeAssinada(n));
    EXPECT_EQ(r.Feito, c.feito) << p.roteiro.textos().join(u'\n').toStdString();
    if (c.feito) {
      EXPECT_EQ(p.valor("select concat(coalesce(nullif(cgc,''),cpf),'|',fantasia) from fornec"), QString::fromUtf8(c.fornec));
      EXPECT_EQ(p.valor(QStringLiteral("select cliente from venda where numero='%1'").arg(r.Numero)),
                p.valor("select fantasia from fornec"));
    } else {
      EXPECT_EQ(r.Foco, QStringLiteral("CbEmpresa"));
      EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("não pertence a empresa")));
      EXPECT_EQ(retrato(), antes);
    }
  }
}

TEST_F(EntradaXml, SimplesNacionalGradeEUmaDuplicataOuNenhuma) {
  // A Simples Nacional item keeps its CSOSN; a gridded product's distribution,
  // asked after the commit, left undone is logged and the purchase stands.
  p.executa("delete from grade");
  p.executa("insert into grade (id_estoque) select recno from estoque where codigo='0002'");
  NotaXml n;
  n.itens[0].CSOSN = QStringLiteral("102");
  ItemXml gradeado;
  gradeado.cProd = QStringLiteral("0002");
  n.itens.push_back(gradeado);
  n.dups = {{"2027-01-10", 40}};
  nfeentrada::PedidoCompraXml pd;
  pd.Empresa = QStringLiteral("LOJA");
  pd.Arquivo = grava(nfeAssinada(n));
  int grades = 0, perguntas = 0;
  // The progress window, which stays above every window, is gone before a grid opens.
  kvtest::ProgressoObservado progresso;
  nfeentrada::PerguntasCompraXml q;
  q.IncluirFinanceiro = [&] { return ++perguntas > 0; };
  q.DistribuiGrade = [&](const QString& recno, const QString& codigo, const QString&, const QString&, double qtde) {
    ++grades;
    EXPECT_FALSE(progresso.Aberto());
    EXPECT_EQ(codigo, QStringLiteral("0002"));
    EXPECT_EQ(qtde, 2.0);
    EXPECT_EQ(p.valor("select codigo from vendadet where recno=" + recno), QStringLiteral("0002"));
    return false;
  };
  q.VoltarGrade = [&] { return grades < 2; };  // back once, then left
  const auto r = nfeentrada::LancaCompraXml(SessaoMovimentoDoPrograma(SessaoDoPrograma()), pd, q);
  ASSERT_TRUE(r.Feito) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(grades, 2);
  EXPECT_EQ(perguntas, 1);
  EXPECT_EQ(p.valor("select sittrib from vendadet where codigo='0001'"), QStringLiteral("0102"));
  EXPECT_EQ(p.valor("select documento from recpag"), r.Numero + QStringLiteral("-F01"));
  EXPECT_TRUE(p.roteiro.textos().join(u'\n').contains(QStringLiteral("comprometimento de completar")));
  EXPECT_EQ(p.roteiro.ultima().titulo, QStringLiteral("Sucesso"));

  // A note without duplicates asks nothing about payables.
  NotaXml semDup;
  semDup.nNF = 124;
  pd.Arquivo = grava(nfeAssinada(semDup));
  perguntas = 0;
  q.DistribuiGrade = {};
  ASSERT_TRUE(nfeentrada::LancaCompraXml(SessaoMovimentoDoPrograma(SessaoDoPrograma()), pd, q).Feito);
  EXPECT_EQ(perguntas, 0);
  EXPECT_EQ(p.valor("select count(*) from recpag"), QStringLiteral("1"));
}

// A duplicate the note gives without its due date is no payable of 30/12/1899:
// with the payables asked for, the capture is refused naming the duplicate and
// writes nothing; without them the purchase goes in.
TEST_F(EntradaXml, DuplicataSemVencimentoRecusaOFinanceiro) {
  NotaXml n;
  n.dups = {{"2027-01-10", 10}, {"", 10}};
  const QByteArray xml = nfeAssinada(n);
  const QString antes = retrato();
  EXPECT_FALSE(lanca(xml).Feito);
  EXPECT_TRUE(p.roteiro.ultima().texto.contains(
      QStringLiteral(", a duplicata 2 [ 002 ] da nota não traz a data de vencimento: o financeiro não pode ser "
                     "incluído com ela, nada foi gravado!")))
      << p.roteiro.ultima().texto.toStdString();
  EXPECT_EQ(retrato(), antes);
  ASSERT_TRUE(lanca(xml, {}, false).Feito) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor("select count(*) from recpag"), QStringLiteral("0"));
}

TEST_F(EntradaXml, NotaForjadaEmComentarioLancaSoOsValoresVerdadeiros) {
  NotaXml n;
  NotaXml forjada = n;
  forjada.xNome = QStringLiteral("FORJADO");
  forjada.xFant = QStringLiteral("FORJADO");
  forjada.itens[0].qCom = 999;
  QByteArray arq = nfeAssinada(n);
  arq.replace("<infNFe ", QByteArray("<!--" + infNFeXml(forjada).toUtf8() + "--><infNFe "));
  ASSERT_TRUE(lanca(arq).Feito) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(limpo("select concat(cliente,'|',0+total) from venda"), QStringLiteral("OUTRA|20"));
  EXPECT_EQ(limpo("select 0+saldo from estoque where codigo='0001'"), QStringLiteral("2"));
  // The forged texts appear nowhere.
  for (const auto& [tabela, colunas] : {std::pair{"venda", "cliente,observacao"}, std::pair{"vendadet", "descricao,detalhada"},
                                        std::pair{"fornec", "nome,fantasia"}})
    EXPECT_EQ(p.valor(QStringLiteral("select count(*) from %1 where concat_ws('|',%2) like '%FORJADO%'")
                          .arg(QLatin1String(tabela), QLatin1String(colunas))),
              QStringLiteral("0"))
        << tabela;
}

TEST_F(EntradaXml, ValoresImpossiveisAssinadosSaoRecusadosAntesDeGravar) {
  struct Caso {
    const char* nome;
    std::function<void(NotaXml&)> nota;
    const char* recusa;
  };
  const std::vector<Caso> casos{
      {"quantidade negativa", [](NotaXml& n) { n.itens[0].qCom = -5; },
       "o item 1 [ 0001 ] tem a quantidade de -5,0000, que deve ser maior que zero."},
      {"valor unitário negativo", [](NotaXml& n) { n.itens[0].vUnCom = -10; },
       "o item 1 [ 0001 ] tem o valor unitário de R$ -10,00, que deve ser maior que zero."},
      {"quantidade além da coluna", [](NotaXml& n) { n.itens[0].qCom = 1e12; },
       "o item 1 [ 0001 ] tem a quantidade de 1.000.000.000.000,0000, acima do maior valor que o sistema grava "
       "(999.999.999.999,9999)."},
      {"duplicata negativa", [](NotaXml& n) { n.dups = {{"2027-01-10", 40}, {"2027-02-10", -20}}; },
       "a duplicata 2 [ 002 ] tem o valor de R$ -20,00, que deve ser maior que zero."},
      {"duplicatas acima do total", [](NotaXml& n) { n.dups = {{"2027-01-10", 1000000}}; },
       "a soma das duplicatas (R$ 1.000.000,00) difere do total a pagar da nota (R$ 20,00)."},
      {"duplicatas dois centavos abaixo", [](NotaXml& n) { n.dups = {{"2027-01-10", 10}, {"2027-02-10", 9.98}}; },
       "a soma das duplicatas (R$ 19,98) difere do total a pagar da nota (R$ 20,00)."},
  };
  p.executa("insert into codorigfornec (empresa,codigo,codigobarra,fornecedor,nitem,precovenda) values "
            "('LOJA','0001','0001','11.444.777/0001-61',7,5)");
  const QString associacao = "select concat(count(*),':',group_concat(nitem)) from codorigfornec";
  const QString antes = retrato() + p.valor(associacao);
  int nf = 300;
  for (const Caso& c : casos) {
    for (const BuscaProduto busca : {BuscaProduto::ProdInterno, BuscaProduto::Relaciona}) {
      SCOPED_TRACE(std::string(c.nome) + (busca == BuscaProduto::Relaciona ? " (relacionamento)" : ""));
      NotaXml n;
      n.nNF = ++nf;
      c.nota(n);
      nfeentrada::OpcoesCaptura o;
      o.Busca = busca;
      p.roteiro.limpa();
      const auto r = lanca(nfeAssinada(n), o);
      EXPECT_FALSE(r.Feito);
      EXPECT_EQ(r.Foco, QStringLiteral("EdNomeXml"));
      EXPECT_TRUE(p.roteiro.ultima().texto.endsWith(QStringLiteral(", o XML não pode ser capturado: ") +
                                                    QString::fromUtf8(c.recusa)))
          << p.roteiro.ultima().texto.toStdString();
      EXPECT_EQ(retrato() + p.valor(associacao), antes);
    }
  }
  // A cent of difference is the rounding of the instalments, and passes.
  NotaXml n;
  n.dups = {{"2027-01-10", 6.66}, {"2027-02-10", 6.66}, {"2027-03-10", 6.67}};
  ASSERT_TRUE(lanca(nfeAssinada(n)).Feito) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor("select count(*) from recpag"), QStringLiteral("3"));
}

TEST_F(EntradaXml, FornecedorCadastradoComOutraMascaraNaoEDuplicado) {
  const char* mascaras[] = {"11444777/0001-61", "11444777000161", "11.444.777/0001-61", " 11.444.777/000161"};
  int nf = 400;
  for (const char* m : mascaras) {
    SCOPED_TRACE(m);
    p.executa("delete from fornec");
    p.executa(QStringLiteral("insert into fornec (empresa,nome,fantasia,cgc) values ('LOJA','Outra','JA CADASTRADA','%1'),"
                             "('LOJA','Pessoa','OUTRO CPF',null)")
                  .arg(QLatin1String(m)));
    NotaXml n;
    n.nNF = ++nf;
    const auto r = lanca(nfeAssinada(n));
    ASSERT_TRUE(r.Feito) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(p.valor("select count(*) from fornec"), QStringLiteral("2"));
    EXPECT_EQ(p.valor(QStringLiteral("select cliente from venda where numero='%1'").arg(r.Numero)),
              QStringLiteral("JA CADASTRADA"));
  }
}

TEST_F(EntradaXml, ItemSemProdutoParaAntesDeGravar) {
  NotaXml n;
  ItemXml falta;
  falta.cProd = QStringLiteral("7777");
  n.itens.push_back(falta);
  const QString antes = retrato();
  const auto r = lanca(nfeAssinada(n));
  EXPECT_FALSE(r.Feito);
  EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("não foi encontrado codigo [ 7777 ]")));
  EXPECT_EQ(retrato(), antes);  // no supplier, no number drawn
}

// By barcode, an item without one ("SEM GTIN", or none) is refused before
// anything is written, naming it: it went into the stock of the first product
// without a barcode of its own. An item with its barcode finds its product.
TEST_F(EntradaXml, BuscaPorBarrasRecusaItemSemBarras) {
  p.executa("update estoque set codigofornecedor='SEM GTIN' where codigo='0002'");
  p.executa("update estoque set codigofornecedor='7891000100103' where codigo='0001'");
  nfeentrada::OpcoesCaptura o;
  o.Busca = BuscaProduto::FabricaEanFabrica;
  for (const char* semBarras : {"SEM GTIN", ""}) {
    SCOPED_TRACE(semBarras);
    NotaXml n;
    n.itens[0].cEAN = QStringLiteral("7891000100103");
    ItemXml outro;
    outro.cProd = QStringLiteral("ABC");
    outro.cEAN = QString::fromUtf8(semBarras);
    n.itens.push_back(outro);
    const QString antes = retrato();
    EXPECT_FALSE(lanca(nfeAssinada(n), o).Feito);
    EXPECT_TRUE(p.roteiro.ultima().texto.endsWith(
        QStringLiteral(", o item 2 [ ABC ] não traz código de barras (cEAN [ %1 ]) para ser procurado no cadastro de "
                       "estoque, capture a nota por outra forma de busca, Verifique.")
            .arg(QString::fromUtf8(semBarras))))
        << p.roteiro.ultima().texto.toStdString();
    EXPECT_EQ(retrato(), antes);
  }
  NotaXml n;
  n.itens[0].cEAN = QStringLiteral("7891000100103");
  ASSERT_TRUE(lanca(nfeAssinada(n), o).Feito) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor("select group_concat(codigo) from vendadet"), QStringLiteral("0001"));
}

TEST_F(EntradaXml, MetodoRelacionaUsaUnidadeEQuantidadeRelacionadas) {
  // A supplier-code table of an older version, without the PIS column: the
  // association repairs it before it works.
  p.executa("alter table codorigfornec drop column cstpis");
  p.executa("insert into codorigfornec (empresa,codigo,codigobarra,fornecedor,unidade,qtderelacionada,nitem,cst,cfop,"
            "precovenda) values ('LOJA','0003','FORN-ABC-0001-LONGO-DEMAIS-PARA-22','11.444.777/0001-61','UN',12,1,"
            "'000','1102',7.5),('LOJA',null,'X','11.444.777/0001-61',null,null,2,'','',0),"
            "('LOJA',null,'X','99.999.999/0001-91',null,null,2,'','',0)");
  // The company's regime turns the item's CFOP and situation into the movement's and the product's.
  p.executa("insert into tabelarelacaoxmlentrada (crt,cfopxml,sittribxml,cfopmovimento,sittribcadastro,"
            "cfopcadastrosaida) values (3,'5102','000','1102','060','5405')");
  const auto r = lancaRelacionando(QStringLiteral("FORN-ABC-0001-LONGO-DEMAIS-PARA-22"), 2, 10);
  ASSERT_TRUE(r.Feito) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(limpo("select concat(0+qtde,'|',0+qtderelacionada,'|',unidade,'|',0+precovenda,'|',natureza,'|',sittrib) from "
                    "vendadet"),
            QStringLiteral("2|12|UN|10|1102|000"));
  EXPECT_EQ(limpo("select concat(0+saldo,'|',0+precocompra,'|',0+precovenda) from estoque where codigo='0003'"),
            QStringLiteral("24|0.833|5"));
  EXPECT_EQ(p.valor("select natureza from venda"), QStringLiteral("1102"));
  EXPECT_EQ(p.valor("select concat(natureza,'|',tributaria) from estoque where codigo='0003'"),
            QStringLiteral("5405|060"));
  // Only this note's rows without a code are cleared: the supplier's row of a
  // code this note does not carry stays, as does another supplier's.
  EXPECT_EQ(p.valor("select group_concat(concat(fornecedor,':',codigobarra) order by fornecedor,codigobarra) from "
                    "codorigfornec"),
            QStringLiteral("11.444.777/0001-61:FORN-ABC-0001-LONGO-DEMAIS-PARA-22,11.444.777/0001-61:X,"
                           "99.999.999/0001-91:X"));
  EXPECT_EQ(p.valor("select count(*) from information_schema.columns where table_schema=database() and "
                    "table_name='codorigfornec' and column_name='cstpis'"),
            QStringLiteral("1"));
}

// Fractions all along: the note's quantity and price and the association's
// related quantity reach the item, the balance and the product's cost.
TEST_F(EntradaXml, QuantidadesEPrecosFracionadosChegamAoItemEAoSaldo) {
  p.executa(
      "insert into codorigfornec (empresa,codigo,codigobarra,fornecedor,unidade,qtderelacionada,nitem,cst,cfop,"
      "precovenda) values ('LOJA','0003','FORN-0003','11.444.777/0001-61','UN',0.5,1,'000','1102',7.25)");
  const auto r = lancaRelacionando(QStringLiteral("FORN-0003"), 2.5, 10.4);
  ASSERT_TRUE(r.Feito) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(limpo("select concat(0+qtde,'|',0+qtderelacionada,'|',unidade,'|',0+precovenda,'|',0+total) from vendadet"),
            QStringLiteral("2.5|0.5|UN|10.4|26"));
  EXPECT_EQ(limpo("select concat(0+saldo,'|',0+precocompra,'|',0+precovenda) from estoque where codigo='0003'"),
            QStringLiteral("1.25|20.8|5"));
  EXPECT_EQ(RecontaProduto(SessaoDoPrograma(), QStringLiteral("0003"), QStringLiteral("LOJA"), false, false), 1.25);
}

// A gridded product bought by a related unit: its cells are asked for the units
// the line moves (2 boxes of 12 are 24), as the stock balance rises by them.
TEST_F(EntradaXml, GradeDoItemRelacionadoPedeAsUnidadesDaLinha) {
  p.executa("delete from grade");
  p.executa("insert into grade (id_estoque) select recno from estoque where codigo='0003' and empresa='LOJA'");
  p.executa(
      "insert into codorigfornec (empresa,codigo,codigobarra,fornecedor,unidade,qtderelacionada,nitem,cst,cfop,"
      "precovenda) values ('LOJA','0003','FORN-0003','11.444.777/0001-61','UN',12,1,'000','1102',7.5)");
  NotaXml n;
  n.itens[0].cProd = QStringLiteral("FORN-0003");
  n.itens[0].qCom = 2;
  nfeentrada::PedidoCompraXml pd;
  pd.Empresa = QStringLiteral("LOJA");
  pd.Arquivo = grava(nfeAssinada(n));
  pd.Opcoes.Busca = BuscaProduto::Relaciona;
  QList<double> pedidas;
  nfeentrada::PerguntasCompraXml q;
  q.IncluirFinanceiro = [] { return false; };
  q.DistribuiGrade = [&](const QString&, const QString&, const QString&, const QString&, double qtde) {
    pedidas << qtde;
    return true;
  };
  const auto r = nfeentrada::LancaCompraXml(SessaoMovimentoDoPrograma(SessaoDoPrograma()), pd, q);
  ASSERT_TRUE(r.Feito) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(pedidas, QList<double>{24.0});
  EXPECT_EQ(limpo("select 0+saldo from estoque where codigo='0003' and empresa='LOJA'"), QStringLiteral("24"));
}

TEST_F(EntradaXml, FalhaEmCadaComandoDeixaTudoComoEstava) {
  NotaXml n;
  ItemXml segundo;
  segundo.cProd = QStringLiteral("0002");
  n.itens.push_back(segundo);
  n.dups = {{"2027-01-10", 40}};
  const QByteArray xml = nfeAssinada(n);
  kvtest::GuardaGlobal custo{CustoMudaValor, true};  // the costs are written too
  // By the relate method too: the note's supplier-code rows are made with the purchase.
  p.executa("insert into codorigfornec (empresa,codigo,codigobarra,fornecedor,unidade,qtderelacionada,precovenda) "
            "values ('LOJA','0001','0001','11.444.777/0001-61','UN',6,5),('LOJA','0002','0002','11.444.777/0001-61',"
            "'UN',null,5),('LOJA',null,'9999','11.444.777/0001-61',null,null,0)");
  const QString associacoes = "select group_concat(concat_ws(':',codigobarra,coalesce(codigo,'-'),coalesce(nitem,'-'),"
                              "coalesce(0+precocompra,'-'),coalesce(0+qtdexml,'-')) order by recno) from codorigfornec";
  for (const BuscaProduto busca : {BuscaProduto::ProdInterno, BuscaProduto::Relaciona}) {
  SCOPED_TRACE(busca == BuscaProduto::Relaciona ? "relacionamento" : "código");
  nfeentrada::OpcoesCaptura o;
  o.Busca = busca;
  const QString antes = retrato() + p.valor(associacoes);
  for (int alvo = 1;; ++alvo) {
    SCOPED_TRACE(alvo);
    // Each writing statement of the posting in turn fails as the server would.
    int visto = 0;
    QStringList escritos;
    kv::teste::defineFalhaLancamento([&](const QString& sql) {
      const QString c = sql.trimmed().left(7).toLower();
      if (!c.startsWith(QLatin1String("insert")) && !c.startsWith(QLatin1String("update")) &&
          !c.startsWith(QLatin1String("delete")))
        return 0;
      escritos << sql.left(60);
      return ++visto == alvo ? 1146 : 0;
    });
    p.roteiro.limpa();
    const auto r = lanca(xml, o);
    kv::teste::defineFalhaLancamento({});
    if (r.Feito) {
      // Every statement had its turn: header, items, stock, costs, payables.
      EXPECT_GT(alvo, 8) << escritos.join(u'\n').toStdString();
      p.executa(QStringLiteral("delete from venda where numero='%1'").arg(r.Numero));
      break;
    }
    EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("nada foi gravado")));
    ASSERT_EQ(retrato() + p.valor(associacoes), antes);
    ASSERT_LT(alvo, 200);
  }
  }
}

// A purchase whose number cannot be drawn (the counter refuses to move): no
// window waits on the user while the posting holds the products and the
// supplier, the refusal names why once it is undone, nothing is written.
TEST_F(EntradaXml, SemNumeroDaCompraRecusaDepoisDoLancamento) {
  const QByteArray xml = nfeAssinada(NotaXml{});
  const QString antes = retrato();
  const kvtest::ContadorParado parado{p, "Compra"};
  kvtest::MensagemNoLancamento janelas;
  p.roteiro.limpa();
  const auto r = lanca(xml, nfeentrada::OpcoesCaptura{});
  parado.Solta();
  EXPECT_FALSE(r.Feito);
  EXPECT_FALSE(janelas.algumAberto()) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.roteiro.textos().filter(QStringLiteral("contador fora do ar")).size(), 1)
      << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(p.roteiro.ultima().texto.contains(
      QStringLiteral("nada foi gravado: Não foi possível sortear o número da compra: ")))
      << p.roteiro.ultima().texto.toStdString();
  EXPECT_EQ(retrato(), antes);
}

TEST_F(EntradaXml, OutraEstacaoLancandoAMesmaNotaFazUmaCompraSo) {
  NotaXml n;
  const QByteArray xml = nfeAssinada(n);
  // Another workstation holds the note's lock while it posts (a row every node
  // of a cluster sees).
  kvtest::DuasEstacoes estacoes(p.amb);
  TTravaRede outra(nfeentrada::NomeTravaCompra(p.valor("select database()"), chaveXml(n)));
  ASSERT_TRUE(outra.Toma(estacoes.B.Rede.get()));
  kv::teste::esperaTravaCompraXml() = 1;
  const QString antes = retrato();
  EXPECT_FALSE(lanca(xml).Feito);
  EXPECT_TRUE(p.roteiro.ultima().texto.contains(QStringLiteral("outra estação")));
  EXPECT_EQ(retrato(), antes);
  outra.Libera();
  kv::teste::esperaTravaCompraXml() = 10;
  EXPECT_TRUE(lanca(xml).Feito);
  EXPECT_FALSE(lanca(xml).Feito);
  EXPECT_EQ(p.valor("select count(*) from venda"), QStringLiteral("1"));
}

// The products are found before the user answers whether the payables go with
// the purchase; while the question is open 12 deletes one of them, or gives it
// another code. a0's posting holds the products and refuses, naming the item's
// product, with nothing written, where the purchase line went in with no
// balance moved and the purchase was told a success.
TEST_F(EntradaXml, ProdutoMudadoEmOutraEstacaoDuranteAPerguntaRecusaACompra) {
  kvtest::DuasEstacoes estacoes(p.amb);
  // Given another code first (and given its code back), then deleted.
  const struct {
    const char* mudanca;
    const char* volta;
  } casos[] = {{"update estoque set codigo='0009' where codigo='0001' and empresa='LOJA'",
                "update estoque set codigo='0001' where codigo='0009' and empresa='LOJA'"},
               {"delete from estoque where codigo='0001' and empresa='LOJA'", nullptr}};
  const char* const contagem =
      "select concat(count(*),'|',(select count(*) from vendadet),'|',(select count(*) from recpag)) from venda";
  int nota = 200;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mudanca);
    const QString antes = p.valor(contagem);
    const auto r = lancaMudandoNaPergunta(estacoes.B, ++nota, c.mudanca);
    EXPECT_FALSE(r.Feito);
    const QString aviso = p.roteiro.ultima().texto;
    EXPECT_TRUE(aviso.contains(QStringLiteral("[0001]")) && aviso.contains(QStringLiteral("outra estação")))
        << aviso.toStdString();
    EXPECT_EQ(p.valor(contagem), antes);
    if (c.volta) p.executa(c.volta);
  }
}

// The supplier is found before the user answers whether the payables go with
// the purchase; while the question is open 12 renames it, deletes it or gives it
// another document. a0's posting reads the supplier's row again: renamed, the
// purchase and its payables take the new name (they took the old one, naming no
// supplier); gone, the purchase is refused with nothing written (it went in
// naming no supplier, told a success).
TEST_F(EntradaXml, FornecedorMudadoEmOutraEstacaoDuranteAPerguntaEAtualOuRecusa) {
  kvtest::DuasEstacoes estacoes(p.amb);
  const struct {
    const char* mudanca;
    const char* cliente;  // the purchase's supplier; empty: refused
  } casos[] = {{"update fornec set fantasia='RENOMEADA' where fantasia='JA CADASTRADA'", "RENOMEADA"},
               {"delete from fornec where fantasia='JA CADASTRADA'", ""},
               {"update fornec set cgc='22.333.444/0001-05' where fantasia='JA CADASTRADA'", ""}};
  const char* const contagem =
      "select concat(count(*),'|',(select count(*) from vendadet),'|',(select count(*) from recpag)) from venda";
  int nota = 300;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mudanca);
    p.executa("delete from fornec");
    p.executa("insert into fornec (empresa,nome,fantasia,cgc,id_fornecedor) values "
              "('LOJA','Outra Empresa Ltda','JA CADASTRADA','11.444.777/0001-61',50)");
    const QString antes = p.valor(contagem);
    const auto r = lancaMudandoNaPergunta(estacoes.B, ++nota, c.mudanca);
    if (*c.cliente) {
      ASSERT_TRUE(r.Feito) << p.roteiro.textos().join(u'\n').toStdString();
      EXPECT_EQ(p.valor(QStringLiteral("select concat(v.cliente,'|',group_concat(distinct r.cliente)) from venda v "
                                       "join recpag r on r.documento like concat(v.numero,'-F%') where v.numero='%1' "
                                       "group by v.cliente")
                            .arg(r.Numero)),
                QStringLiteral("%1|%1").arg(QLatin1String(c.cliente)));
      continue;
    }
    EXPECT_FALSE(r.Feito);
    const QString aviso = p.roteiro.ultima().texto;
    EXPECT_TRUE(aviso.contains(QStringLiteral("[JA CADASTRADA]")) && aviso.contains(QStringLiteral("outra estação")))
        << aviso.toStdString();
    EXPECT_EQ(p.valor(contagem), antes);
  }
}

// The note's supplier is new (no row of its document) but its trade name OUTRA
// is already another supplier's: found when the note is read, or registered by
// 12 while the payables are asked for. The purchase is refused naming the name
// and the other supplier, nothing written, where a second OUTRA was registered
// and the purchase and payables went under a name two suppliers share (a
// rename of either then carried the other's too).
TEST_F(EntradaXml, FornecedorNovoComONomeDeOutroNaoECadastrado) {
  kvtest::DuasEstacoes estacoes(p.amb);
  const char* const outro =
      "insert into fornec (empresa,nome,fantasia,cgc,id_fornecedor) values "
      "('LOJA','Outra Filial Ltda','OUTRA','22.333.444/0001-05',70)";
  const char* const retrato =
      "select concat((select count(*) from venda),'|',(select count(*) from recpag),'|',"
      "(select group_concat(concat(fantasia,':',cgc)) from fornec))";
  int nota = 500;
  for (const bool naPergunta : {false, true}) {
    SCOPED_TRACE(naPergunta ? "registrado na pergunta" : "já cadastrado");
    p.executa("delete from fornec");
    if (!naPergunta) p.executa(outro);
    const auto r = lancaMudandoNaPergunta(estacoes.B, ++nota, naPergunta ? outro : "do 0");
    EXPECT_FALSE(r.Feito);
    const QString aviso = p.roteiro.ultima().texto;
    EXPECT_TRUE(aviso.contains(QStringLiteral("[OUTRA] já é de outro fornecedor (22.333.444/0001-05)")))
        << aviso.toStdString();
    EXPECT_EQ(p.valor(retrato), QStringLiteral("0|0|OUTRA:22.333.444/0001-05"));
  }
}

// A new supplier's two notes entered at once: 12 is registering the supplier
// with its note (the row written, not yet committed) when a0 enters the other
// note. a0 waits for 12's entry and takes the supplier 12 registered: one
// supplier row, both purchases naming it.
TEST_F(EntradaXml, DuasNotasDeUmFornecedorNovoCadastramNumaLinhaSo) {
  ASSERT_EQ(p.valor("select count(*) from fornec"), QStringLiteral("0"));
  NotaXml n;
  kvtest::DuasEstacoes estacoes(p.amb);
  const kvtest::EstacaoTeste& b = estacoes.B;
  TTravaRede outra(nfeentrada::NomeTravaCompra(
      p.valor("select database()"), nfeentrada::ChaveTravaFornecedorCompra(QStringLiteral("11444777000161"))));
  std::atomic<bool> cadastrando{false}, terminou{false};
  std::thread estacao12([&] {
    if (!outra.Toma(b.Rede.get())) ADD_FAILURE() << outra.Erro().toStdString();
    b.executa("start transaction");
    b.executa("insert into fornec (empresa,nome,fantasia,cgc,id_fornecedor) values "
              "('LOJA','Outra Empresa Ltda','OUTRA DA 12','11.444.777/0001-61',900)");
    cadastrando = true;
    // Committed once a0's entry is over, or after a while (a0 waiting for it).
    for (int i = 0; i < 150 && !terminou; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    b.executa("commit");
    outra.Libera();
  });
  while (!cadastrando) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const auto r = lanca(nfeAssinada(n));
  terminou = true;
  estacao12.join();
  ASSERT_TRUE(r.Feito) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor("select group_concat(concat(fantasia,'|',id_fornecedor)) from fornec"),
            QStringLiteral("OUTRA DA 12|900"));
  EXPECT_EQ(p.valor(QStringLiteral("select cliente from venda where numero='%1'").arg(r.Numero)),
            QStringLiteral("OUTRA DA 12"));
}

// The note's supplier is new when the note is read; 12 registers it at the
// supplier screen (which takes no entry's lock) while a0's posting runs, just
// before the posting looks for it again: under the note's trade name, or under
// another. a0's purchase names the supplier 12 registered, and no second row of
// its document is made, where the posting's plain read, seeing the rows as they
// stood at its start, missed it: the purchase was refused as a name of another
// supplier, or a second supplier of the same document was registered.
TEST_F(EntradaXml, FornecedorCadastradoNoLancamentoEmOutraEstacaoEOFornecedorDaCompra) {
  kvtest::DuasEstacoes estacoes(p.amb);
  int nota = 600;
  for (const char* nome : {"OUTRA", "CADASTRO DA 12"}) {
    SCOPED_TRACE(nome);
    p.executa("delete from fornec");
    NotaXml n;
    n.nNF = ++nota;
    // The posting's statements only: the look before the questions is not seen.
    kvtest::AntesDoComando outra(
        [](const QString& sql) {
          return sql.startsWith(QLatin1String("select fantasia,recno from fornec"), Qt::CaseInsensitive);
        },
        [&] {
          estacoes.B.executa(QStringLiteral("insert into fornec (empresa,nome,fantasia,cgc,id_fornecedor) values "
                                            "('LOJA','Outra Empresa Ltda','%1','11.444.777/0001-61',900)")
                                 .arg(QLatin1String(nome)));
        });
    const auto r = lanca(nfeAssinada(n));
    ASSERT_TRUE(outra.disparou());
    ASSERT_TRUE(r.Feito) << p.roteiro.textos().join(u'\n').toStdString();
    EXPECT_EQ(p.valor("select group_concat(concat(fantasia,'|',id_fornecedor)) from fornec"),
              QStringLiteral("%1|900").arg(QLatin1String(nome)));
    EXPECT_EQ(p.valor(QStringLiteral("select cliente from venda where numero='%1'").arg(r.Numero)),
              QLatin1String(nome));
  }
}

// A new supplier's note posted while 12 renames another supplier, the one the
// note's product names: 12 holds that supplier's row and then the products
// naming it, as the supplier register's rename does. a0's posting looks for its
// new supplier (reading every supplier row) before it holds its products, as it
// holds a known supplier's row: it waits for the rename and the two go on one
// after the other, where holding the product first and then waiting for the
// supplier row made a deadlock with the rename.
TEST_F(EntradaXml, FornecedorNovoNaoTravaComRenomeDeOutroFornecedor) {
  kvtest::DuasEstacoes estacoes(p.amb);
  p.executa("delete from fornec");
  p.executa("insert into fornec (empresa,nome,fantasia,cgc,id_fornecedor) values "
            "('LOJA','Antigo Ltda','ANTIGO','22.333.444/0001-05',70)");
  p.executa("update estoque set fornecedor='ANTIGO' where codigo='0001' and empresa='LOJA'");
  NotaXml n;
  n.nNF = 700;
  nfeentrada::ResultadoCompraXml r;
  const bool esperou = estacoes.B.seguraAteOutraEsperar(
      {QStringLiteral("select recno from fornec where fantasia='ANTIGO' for update"),
       QStringLiteral("update fornec set fantasia='RENOMEADO' where fantasia='ANTIGO'")},
      QStringLiteral("order by recno limit 1 lock in share mode"), [&] { r = lanca(nfeAssinada(n)); },
      {QStringLiteral("update estoque set fornecedor='RENOMEADO' where fornecedor='ANTIGO'")});
  EXPECT_TRUE(esperou);
  ASSERT_TRUE(r.Feito) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor("select group_concat(fantasia order by fantasia) from fornec"), QStringLiteral("OUTRA,RENOMEADO"));
  EXPECT_EQ(p.valor("select fornecedor from estoque where codigo='0001' and empresa='LOJA'"),
            QStringLiteral("RENOMEADO"));
  EXPECT_EQ(p.valor(QStringLiteral("select cliente from venda where numero='%1'").arg(r.Numero)),
            QStringLiteral("OUTRA"));
}

// Two notes of one supplier: a0's association window is open on its note's row
// (no stock code yet) when 12 captures the supplier's other note by the same
// list. 12 clears only its own note's rows without a code: a0's user still
// finds the row, types its code and a0's note is posted with it.
TEST_F(EntradaXml, OutraNotaDoFornecedorNaoApagaALinhaQueAJanelaPreenche) {
  p.executa("insert into fornec (empresa,nome,fantasia,cgc,id_fornecedor) values "
            "('LOJA','Outra Empresa Ltda','OUTRA','11.444.777/0001-61',900)");
  // 12's item is associated already; a0's is not.
  p.executa("insert into codorigfornec (empresa,codigo,codigobarra,fornecedor,nitem,cst,cfop,precovenda) values "
            "('LOJA','0003','B1','11.444.777/0001-61',1,'000','1102',5)");
  NotaXml daA0, da12;
  daA0.itens[0].cProd = QStringLiteral("A1");
  da12.nNF = 124;
  da12.itens[0].cProd = QStringLiteral("B1");
  kvtest::DuasEstacoes estacoes(p.amb);
  nfeentrada::OpcoesCaptura o;
  o.Busca = BuscaProduto::Relaciona;
  const auto pedido = [&](const NotaXml& n) {
    nfeentrada::PedidoCompraXml pd;
    pd.Empresa = QStringLiteral("LOJA");
    pd.Arquivo = grava(nfeAssinada(n));
    pd.Opcoes = o;
    return pd;
  };
  nfeentrada::ResultadoCompraXml r12;
  bool linhaAchada = false;
  nfeentrada::PerguntasCompraXml q;
  q.Associar = [&](const TNFe&, const nfeassocia::FiltroAssociacao& f, const nfeassocia::OpcoesAssociacao&) {
    // While a0's window is open, 12 captures its note.
    SessaoMovimento s12 = SessaoMovimentoDoPrograma(SessaoDoPrograma());
    s12.Base = estacoes.B.Sessao(s12.Base);
    r12 = nfeentrada::LancaCompraXml(s12, pedido(da12), nfeentrada::PerguntasCompraXml());
    // a0's user types the code of the row.
    const QList<nfeassocia::LinhaAssociacao> linhas = nfeassocia::LinhasAssociacao(&KvDb->Rede, f);
    linhaAchada = linhas.size() == 1;
    if (!linhaAchada) return false;
    nfeassocia::LinhaAssociacao l = linhas[0];
    l.Codigo = QStringLiteral("0003");
    l.PrecoVenda = 5;
    nfeassocia::GravaLinha(&KvDb->Rede, l, &linhas[0]);
    return true;
  };
  const auto r = nfeentrada::LancaCompraXml(SessaoMovimentoDoPrograma(SessaoDoPrograma()), pedido(daA0), q);
  ASSERT_TRUE(r12.Feito) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_TRUE(linhaAchada);
  ASSERT_TRUE(r.Feito) << p.roteiro.textos().join(u'\n').toStdString();
  EXPECT_EQ(p.valor("select count(*) from venda"), QStringLiteral("2"));
  EXPECT_EQ(p.valor("select group_concat(concat(codigobarra,':',codigo) order by codigobarra) from codorigfornec"),
            QStringLiteral("A1:0003,B1:0003"));
}

}  // namespace

namespace {
// A supplier's note with 200,000 attributes outside its signed part froze the
// import (the parser checks each attribute against the ones before): it is
// refused at once, naming the element, and nothing is read of it.
TEST_F(LeituraNotaFornecedor, ElementoComAtributosAosMilharesERecusadoDeImediato) {
  NotaXml n;
  const QString chave = chaveXml(n);
  QByteArray arq = nfeProc(nfeAssinada(n), chave);
  QByteArray atributos;
  for (int i = 0; i < 200000; ++i) atributos += " a" + QByteArray::number(i) + "=\"1\"";
  arq.replace("<nfeProc ", QByteArray("<nfeProc" + atributos + " "));
  const nfeentrada::NotaFornecedor lida = nfeentrada::LeNotaFornecedor(arq, ca());
  EXPECT_FALSE(lida.Aceita());
  EXPECT_TRUE(lida.Erro.contains(u"o elemento <nfeProc> da linha 1 tem 200002 atributos")) << lida.Erro.toStdString();
}
}  // namespace

// The file chosen is bounded before it is read (a file of gigabytes was read
// whole, then handed to the parser): one larger than any NF-e, here a signed
// note followed by blanks, is refused naming its size, nothing posted.
TEST_F(EntradaXml, ArquivoMaiorQueUmaNotaERecusadoSemSerLido) {
  NotaXml n;
  const QByteArray nota = nfeAssinada(n);
  const QString antes = retrato();
  const qsizetype tamanho = nfeentrada::TamanhoMaximoXmlCompra + 1;
  const auto r = lanca(nota + QByteArray(tamanho - nota.size(), ' '));
  EXPECT_FALSE(r.Feito);
  EXPECT_EQ(r.Foco, QStringLiteral("EdNomeXml"));
  EXPECT_TRUE(p.roteiro.ultima().texto.endsWith(
      QStringLiteral(", o XML não pode ser capturado: o arquivo tem %1 bytes, mais do que uma NF-e traz (até 10 MB): "
                     "ele foi recusado sem ser lido.")
          .arg(tamanho)))
      << p.roteiro.ultima().texto.toStdString();
  EXPECT_EQ(retrato(), antes);
}
