// The note list (generation, signing, loading, saving), the business-rule
// pre-validation and the component's limits, without any authority.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <functional>

#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/dfe/tests/KvErroTeste.h"
#include "fiscal/dfeAuxiliar.h"
#include "fiscal/tests/KvTesteQString.h"
#include "fiscal/tests/NFeTesteComum.h"
#include "tests/support/KvCertificadosTeste.h"
#include "tests/support/KvGuardaGlobal.h"
#include "tests/support/KvTestPaths.h"

namespace {

class Notas : public ::testing::Test {
protected:
  void SetUp() override {
    TimeZoneConf().SetModoDeteccao(tzPCN);
    const auto& ct = kvtest::certificadosTeste();
    TConfiguracoesNFe* c = nfe.Configuracoes();
    c->Certificados()->SetArquivoPFX(ct.pfxEmpresa());
    c->Certificados()->SetSenha(ct.senha);
    c->Arquivos()->SetPathSalvar(pasta.path());
    c->Arquivos()->PathNFe = pasta.filePath(QStringLiteral("nfe"));
    c->WebServices()->SetParams({QStringLiteral("[NFCe_SP_H]"), QStringLiteral("URL-QRCode_2.00=https://qr"),
                                 QStringLiteral("URL-ConsultaNFCe_2.00=https://consulta.nfce.teste")});
    c->Geral()->SetCSC(QStringLiteral("A1B2C3D4E5F6G7H8"));
  }
  NotaFiscal* nota(int modelo, int nNF) {
    NotaFiscal* n = nfe.NotasFiscais().Add();
    nfeteste::preencherNota(n->NFe, modelo);
    n->NFe.ide.tpAmb = taHomologacao;
    n->NFe.ide.nNF = nNF;
    return n;
  }
  template <typename F>
  QString erroDe(F f) {
    return MensagemDoErro(f);
  }
  QTemporaryDir pasta;
  TKvNFe nfe;
  kvtest::GuardaGlobal fuso_{TimeZoneConf()};
};

}  // namespace

TEST_F(Notas, AddTrazOsPadroesDaConfiguracao) {
  nfe.Configuracoes()->Geral()->SetModeloDF(moNFCe);
  nfe.Configuracoes()->Geral()->FormaEmissao = teOffLine;
  NotaFiscal* n = nfe.NotasFiscais().Add();
  EXPECT_EQ(n->NFe.ide.mod, 65);
  EXPECT_DOUBLE_EQ(n->NFe.infNFe.versao, 4.0);
  EXPECT_EQ(n->NFe.ide.verProc, QStringLiteral("KvNFe"));
  EXPECT_EQ(n->NFe.ide.tpEmis, teOffLine);
  EXPECT_EQ(n->NFe.ide.tpAmb, taHomologacao);
  EXPECT_EQ(n->NFe.emit.enderEmit.nro, QStringLiteral("SEM NUMERO"));
  EXPECT_EQ(n->NFe.dest.enderDest.cPais, 1058);
}

TEST_F(Notas, AssinaturaQRCodeEValidacaoNoSchema) {
  KV_REQUER_COMPARTILHADO(schemas, "schemas/nfe/PL_009_V4");
  nfe.Configuracoes()->Arquivos()->SetPathSchemas(schemas);
  NotaFiscal* n = nota(65, 10);
  n->Assinar();
  EXPECT_TRUE(n->XMLAssinado().startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe")));
  EXPECT_EQ(n->NFe.Signature.URI, QStringLiteral("#") + n->NFe.infNFe.Id);
  EXPECT_FALSE(n->NFe.Signature.DigestValue.isEmpty());
  EXPECT_TRUE(n->NFe.infNFeSupl.qrCode.startsWith(QStringLiteral("https://qr?p=") + n->NumID()));
  EXPECT_EQ(n->NFe.infNFeSupl.urlChave, QStringLiteral("https://consulta.nfce.teste"));
  EXPECT_NO_THROW(n->Validar());
  // The signed file is saved under its default name.
  EXPECT_TRUE(QFileInfo::exists(n->CalcularNomeArquivoCompleto()));
  // A schema failure names the note and, in full, the validator's findings.
  n->NFe.emit.xNome.clear();
  n->GerarXML();
  const QString e = erroDe([&] { n->Validar(); });
  EXPECT_TRUE(e.startsWith(QStringLiteral("Falha na validação dos dados da nota: 10\r\n"))) << e.toStdString();
  // An issuer of another company than the certificate's is refused before signing.
  n->NFe.emit.CNPJCPF = QStringLiteral("11444777000161");
  EXPECT_EQ(erroDe([&] { n->Assinar(); }),
            QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
}

TEST_F(Notas, CarregarDeTextoEGravar) {
  NotaFiscal* a = nota(55, 1);
  NotaFiscal* b = nota(55, 2);
  const QString xa = a->GerarXML(), xb = b->GerarXML();
  const QString chaveA = a->NumID(), chaveB = b->NumID();
  nfe.NotasFiscais().Clear();
  auto semDecl = [](const QString& x) { return x.mid(x.indexOf(QStringLiteral("?>")) + 2); };
  ASSERT_TRUE(nfe.NotasFiscais().LoadFromString(semDecl(xa)));
  ASSERT_TRUE(nfe.NotasFiscais().LoadFromString(xb));
  ASSERT_EQ(nfe.NotasFiscais().Count(), 2);
  EXPECT_EQ(nfe.NotasFiscais().Items(0)->NumID(), chaveA);
  EXPECT_EQ(nfe.NotasFiscais().Items(1)->NumID(), chaveB);
  EXPECT_TRUE(nfe.NotasFiscais().Items(1)->XMLOriginal().endsWith(QStringLiteral("</NFe>")));
  // A text without a note adds nothing and answers with the list as it was.
  EXPECT_TRUE(nfe.NotasFiscais().LoadFromString(QStringLiteral("<outro/>")));
  EXPECT_EQ(nfe.NotasFiscais().Count(), 2);

  // Saving both to one file: the second replaces the first; to a folder: one file each.
  const QString unico = pasta.filePath(QStringLiteral("unico.xml"));
  ASSERT_TRUE(nfe.NotasFiscais().GravarXML(unico));
  NotaFiscal* n1 = nfe.NotasFiscais().Items(0);
  EXPECT_EQ(n1->NomeArq, unico);
  ASSERT_TRUE(nfe.NotasFiscais().GravarXML(pasta.path() + u'/'));
  EXPECT_TRUE(QFileInfo::exists(pasta.filePath(chaveA + QStringLiteral("-nfe.xml"))));
  EXPECT_TRUE(QFileInfo::exists(pasta.filePath(chaveB + QStringLiteral("-nfe.xml"))));
  // A new number renames the file in the same folder.
  n1->NFe.ide.nNF = 99;
  n1->GerarXML();
  EXPECT_EQ(n1->NomeArq, pasta.filePath(n1->NumID() + QStringLiteral("-nfe.xml")));
  EXPECT_NE(n1->NumID(), chaveA);

  // A bare file name goes to the notes' own folder, not to the working directory.
  ASSERT_TRUE(nfe.NotasFiscais().GravarXML(QStringLiteral("solto.xml")));
  EXPECT_EQ(n1->NomeArq, pasta.filePath(QStringLiteral("nfe/solto.xml")));
  EXPECT_TRUE(QFileInfo::exists(n1->NomeArq));
  EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("solto.xml"))));

  // Loading from a file keeps its name in the notes added.
  nfe.NotasFiscais().Clear();
  ASSERT_TRUE(nfe.NotasFiscais().LoadFromFile(unico));
  EXPECT_EQ(nfe.NotasFiscais().Items(0)->NomeArq, unico);
}

// A text of notes one after another gives a note of each, in order: bare NFe
// documents each ending exactly with "</NFe>", with or without their
// declarations, a processed note among them whole; a text in which one piece is
// no well-formed note, or that holds more notes than a batch, adds nothing.
TEST_F(Notas, TextoComNotasUmaAposAOutra) {
  NotaFiscal* a = nota(55, 1);
  NotaFiscal* b = nota(55, 2);
  NotaFiscal* c = nota(55, 3);
  const QString xa = a->GerarXML(), xb = b->GerarXML(), xc = c->GerarXML();
  const QStringList chaves{a->NumID(), b->NumID(), c->NumID()};
  auto semDecl = [](const QString& x) { return x.mid(x.indexOf(QStringLiteral("?>")) + 2); };
  auto emLinhas = [](QString x) { return x.replace(QStringLiteral("><"), QStringLiteral(">\r\n<")); };
  const QString proc = QStringLiteral("<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
                       semDecl(xb) +
                       QStringLiteral("<protNFe versao=\"4.00\"><infProt><cStat>100</cStat></infProt></protNFe></nfeProc>");
  const struct {
    const char* nome;
    QString texto;
    QStringList esperadas;  // each note's XML as the list keeps it, without declaration
  } casos[] = {
      {"duas NFe sem declaracao", semDecl(xa) + semDecl(xb), {semDecl(xa), semDecl(xb)}},
      {"tres NFe com declaracao e linhas entre elas", xa + QStringLiteral("\r\n") + xb + QStringLiteral("\n \n") + xc,
       {semDecl(xa), semDecl(xb), semDecl(xc)}},
      {"NFe com quebras de linha CR LF dentro", emLinhas(semDecl(xa)) + emLinhas(semDecl(xb)),
       {emLinhas(semDecl(xa)), emLinhas(semDecl(xb))}},
      {"NFe e nfeProc", semDecl(xa) + proc, {semDecl(xa), proc}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    nfe.NotasFiscais().Clear();
    ASSERT_TRUE(nfe.NotasFiscais().LoadFromString(k.texto));
    ASSERT_EQ(nfe.NotasFiscais().Count(), k.esperadas.size());
    for (int i = 0; i < k.esperadas.size(); ++i) {
      EXPECT_EQ(semDecl(nfe.NotasFiscais().Items(i)->XMLOriginal()), k.esperadas[i]) << i;
      EXPECT_EQ(nfe.NotasFiscais().Items(i)->NumID(), chaves[k.esperadas[i] == proc ? 1 : i]) << i;
    }
  }
  EXPECT_TRUE(nfe.NotasFiscais().Items(1)->XMLOriginal().endsWith(QStringLiteral("</nfeProc>")));

  // Refused whole: the list keeps the note it held, and the reason names the piece.
  nfe.NotasFiscais().Clear();
  ASSERT_TRUE(nfe.NotasFiscais().LoadFromString(xc));
  QString muitas;
  for (int i = 0; i < 51; ++i) muitas += semDecl(xa);
  // An element with attributes by the thousand, refused at once (the splitting
  // parser would check each against all before it, for minutes) naming its line
  // in the text as given.
  QString atributos;
  for (int i = 0; i < 200000; ++i) atributos += QStringLiteral(" a%1=\"1\"").arg(i);
  QString carregada = semDecl(xb);
  carregada.replace(QStringLiteral("<NFe "), QStringLiteral("<NFe") + atributos + u' ');
  const struct {
    const char* nome;
    QString texto;
    const char* recusa;
  } recusados[] = {
      {"segunda NFe cortada", semDecl(xa) + semDecl(xb).left(semDecl(xb).size() - 6), "XML da NF-e recusado: "},
      {"texto depois da NFe", semDecl(xa) + QStringLiteral("fim"), "XML da NF-e recusado: "},
      {"documento que nao e NFe", semDecl(xa) + QStringLiteral("<outro/>"), "o 2º dos 2 documentos do texto não traz uma NF-e"},
      {"comentario entre as NFe", semDecl(xa) + QStringLiteral("<!-- x -->") + semDecl(xb),
       "um comentário fora do elemento raiz"},
      {"51 NFe", muitas, "no máximo 50 NF-e"},
      {"elemento com 200 mil atributos", semDecl(xa) + QStringLiteral("\r\n") + carregada,
       "o elemento <NFe> da linha 2 tem 200001 atributos"},
  };
  for (const auto& r : recusados) {
    SCOPED_TRACE(r.nome);
    const QString e = erroDe([&] { nfe.NotasFiscais().LoadFromString(r.texto); });
    EXPECT_TRUE(e.contains(QString::fromUtf8(r.recusa))) << e.toStdString();
    ASSERT_EQ(nfe.NotasFiscais().Count(), 1);
    EXPECT_EQ(nfe.NotasFiscais().Items(0)->NumID(), chaves[2]);
  }
  // Fifty are a batch, and are read.
  nfe.NotasFiscais().Clear();
  EXPECT_TRUE(nfe.NotasFiscais().LoadFromString(muitas.left(muitas.size() / 51 * 50)));
  EXPECT_EQ(nfe.NotasFiscais().Count(), 50);
}

TEST_F(Notas, CarregarArquivoNaCodificacaoDeclarada) {
  const QString xml = nota(55, 1)->GerarXML();
  nfe.NotasFiscais().Clear();
  // UTF-16 files (with or without the byte order mark) are read too, as the
  // declaration says.
  const struct {
    const char* codificacao;
    QString nome;
    const char* declarada = nullptr;
    QStringEncoder::Flags marca = QStringEncoder::Flag::Default;
  } casos[] = {
      {"UTF-8", QStringLiteral("Mercearia São João – “Boa Vista”")},
      {"ISO-8859-1", QStringLiteral("Mercearia São João Açaí")},
      {"windows-1252", QStringLiteral("Mercearia São João – “Boa Vista”")},
      {"UTF-16LE", QStringLiteral("Mercearia São João – “Boa Vista”"), "UTF-16", QStringEncoder::Flag::WriteBom},
      {"UTF-16BE", QStringLiteral("Mercearia São João – “Boa Vista”"), "UTF-16", QStringEncoder::Flag::WriteBom},
      {"UTF-16LE", QStringLiteral("Mercearia São João"), "UTF-16"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codificacao);
    QString texto = xml;
    texto.replace(QStringLiteral("encoding=\"UTF-8\""),
                  QStringLiteral("encoding=\"%1\"").arg(QLatin1String(c.declarada ? c.declarada : c.codificacao)));
    texto.replace(QStringLiteral("Mercearia Boa Vista Ltda"), c.nome);
    QStringEncoder codificador(c.codificacao, c.marca);
    const QByteArray bytes = codificador.encode(texto);
    ASSERT_FALSE(codificador.hasError());
    const QString arquivo = pasta.filePath(QStringLiteral("fornecedor.xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    nfe.NotasFiscais().Clear();
    ASSERT_TRUE(nfe.NotasFiscais().LoadFromFile(arquivo));
    const NotaFiscal* n = nfe.NotasFiscais().Items(0);
    EXPECT_EQ(n->NFe.emit.xNome, c.nome);
    // The text kept is declared as what it now is.
    EXPECT_TRUE(n->XMLOriginal().startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe")));
    EXPECT_TRUE(n->XMLOriginal().contains(c.nome));
  }
}

TEST_F(Notas, RegrasDeNegocio) {
  NotaFiscal* n = nota(65, 20);
  n->NFe.ide.dhEmi = AgoraNoFuso(kvfiscal::FusoDoEstado(QStringLiteral("SP")));  // now, as a note of SP is dated
  n->NFe.ide.cNF = 54879412;  // 12345678 is one of the forbidden codes
  n->NFe.dest.indIEDest = iieNaoContribuinte;
  nfe.Configuracoes()->WebServices()->SetUF(QStringLiteral("SP"));
  n->GerarXML();  // settles the key
  QString erros;
  const bool ok = nfe.NotasFiscais().ValidarRegrasdeNegocios(erros);
  EXPECT_TRUE(ok) << erros.toStdString();
  EXPECT_TRUE(n->ErroRegrasdeNegocios.isEmpty());
  EXPECT_TRUE(n->ValidarConcatChave());

  // An NFC-e issued an hour ago, with a CFOP outside the list and two payments "90".
  n->NFe.ide.dhEmi = AgoraNoFuso(kvfiscal::FusoDoEstado(QStringLiteral("SP"))) - 1.0 / 24;
  n->GerarXML();
  n->NFe.det.Items(0)->prod.CFOP = QStringLiteral("5910");
  n->NFe.pag.Items(0)->tPag = fpSemPagamento;
  n->NFe.pag.New()->tPag = fpSemPagamento;
  EXPECT_FALSE(n->ValidarRegrasdeNegocios());
  const QString e = n->ErroRegrasdeNegocios;
  EXPECT_TRUE(e.startsWith(QStringLiteral("Erro(s) nas Regras de negócios da nota: 20\r\n")));
  EXPECT_TRUE(e.contains(QStringLiteral("704-Rejeição: NFC-e com Data-Hora de emissão atrasada")));
  EXPECT_TRUE(e.contains(QStringLiteral("725-Rejeição: NFC-e com CFOP inválido [nItem: 1]")));
  EXPECT_EQ(e.count(QStringLiteral("899-Rejeição")), 1);
  // Offline NFC-e is not late; SP refuses offline contingency.
  n->NFe.ide.tpEmis = teOffLine;
  n->ValidarRegrasdeNegocios();
  EXPECT_FALSE(n->ErroRegrasdeNegocios.contains(QStringLiteral("704-")));
  EXPECT_TRUE(n->ErroRegrasdeNegocios.contains(QStringLiteral("712-Rejeição: NF-e com contingência off-line")));
  // An empty list passes.
  nfe.NotasFiscais().Clear();
  EXPECT_TRUE(nfe.NotasFiscais().ValidarRegrasdeNegocios(erros));
  EXPECT_TRUE(erros.isEmpty());
}

// The rules that decide money compare what the note prints (two decimals): a
// total that differs from its items' printed sum is refused, one that differs
// only at the fourth place is not; each case changes one value of a valid NFC-e.
TEST_F(Notas, RegrasDeValoresComparamOQueSeImprime) {
  struct Caso {
    const char* nome;
    std::function<void(TNFe&)> muda;
    const char* codigo;
    bool rejeita;
  };
  auto item = [](TNFe& f, int i = 0) -> TDetCollectionItem& { return *f.det.Items(i); };
  // Two items whose bases, taken to the cent, print 6,77 each; the total of the
  // unrounded bases prints 13,53, the items add up to 13,54.
  auto duasBases = [&](TNFe& f) {
    const TDetCollectionItem& a = item(f);
    TDetCollectionItem& b = *f.det.New();
    b.prod.nItem = 2;
    for (auto campo : {&TProd::cProd, &TProd::cEAN, &TProd::xProd, &TProd::NCM, &TProd::CFOP, &TProd::uCom,
                       &TProd::cEANTrib, &TProd::uTrib})
      b.prod.*campo = a.prod.*campo;
    b.prod.qCom = 1;
    b.prod.qTrib = 1;
    b.prod.indTot = a.prod.indTot;
    b.imposto.ICMS.orig = a.imposto.ICMS.orig;
    b.imposto.ICMS.CST = a.imposto.ICMS.CST;
    b.imposto.ICMS.modBC = a.imposto.ICMS.modBC;
    b.imposto.PIS.CST = a.imposto.PIS.CST;
    b.imposto.COFINS.CST = a.imposto.COFINS.CST;
    item(f, 0).imposto.ICMS.vBC = item(f, 1).imposto.ICMS.vBC = 6.76699;
    f.total.ICMSTot.vBC = 13.534;
  };
  const QList<Caso> casos{
      {"bases impressas somam mais que o total", duasBases, "531-", true},
      {"total da base na quarta casa", [](TNFe& f) { f.total.ICMSTot.vBC = 31.7999; }, "531-", false},
      {"total do ICMS um centavo acima", [](TNFe& f) { f.total.ICMSTot.vICMS = 5.73; }, "532-", true},
      {"base do ST sem total", [&](TNFe& f) { item(f).imposto.ICMS.vBCST = 10; }, "533-", true},
      {"ICMS-ST sem total", [&](TNFe& f) { item(f).imposto.ICMS.vICMSST = 1.8; }, "534-", true},
      {"total dos produtos um centavo acima", [](TNFe& f) { f.total.ICMSTot.vProd = 31.81; }, "564-", true},
      {"total dos produtos na quarta casa", [](TNFe& f) { f.total.ICMSTot.vProd = 31.8049; }, "564-", false},
      {"frete do item sem total", [&](TNFe& f) { item(f).prod.vFrete = 1; }, "535-", true},
      {"desconto do item sem total", [&](TNFe& f) { item(f).prod.vDesc = 1; }, "537-", true},
      {"II do item sem total", [&](TNFe& f) { item(f).imposto.II.vII = 1; }, "601-", true},
      {"total do PIS um centavo acima", [](TNFe& f) { f.total.ICMSTot.vPIS = 0.53; }, "602-", true},
      {"total da COFINS um centavo abaixo", [](TNFe& f) { f.total.ICMSTot.vCOFINS = 2.41; }, "603-", true},
      {"outras despesas do item sem total", [&](TNFe& f) { item(f).prod.vOutro = 0.5; }, "604-", true},
      {"tributos aproximados um centavo abaixo", [](TNFe& f) { f.total.ICMSTot.vTotTrib = 9.49; }, "685-", true},
      {"total da nota um centavo acima", [](TNFe& f) { f.total.ICMSTot.vNF = 31.81; }, "610-", true},
      {"total da nota na quarta casa", [](TNFe& f) { f.total.ICMSTot.vNF = 31.8001; }, "610-", false},
      {"pagamentos menores que a nota",
       [](TNFe& f) {
         f.pag.Items(0)->vPag = 31.79;
         f.pag.vTroco = 0;
       },
       "865-", true},
      {"pagamento acima da nota sem troco", [](TNFe& f) { f.pag.vTroco = 0; }, "866-", true},
      {"troco um centavo abaixo", [](TNFe& f) { f.pag.vTroco = 18.19; }, "869-", true},
      {"troco na quarta casa", [](TNFe& f) { f.pag.vTroco = 18.2049; }, "869-", false},
      {"ICMS do item dois centavos acima do produto", [&](TNFe& f) { item(f).imposto.ICMS.vICMS = 5.74; }, "528-", true},
      {"ICMS do item dentro do centavo", [&](TNFe& f) { item(f).imposto.ICMS.vICMS = 5.73; }, "528-", false},
  };
  nfe.Configuracoes()->WebServices()->SetUF(QStringLiteral("SP"));
  for (const Caso& c : casos) {
    nfe.NotasFiscais().Clear();
    NotaFiscal* n = nota(65, 20);
    n->NFe.ide.dhEmi = AgoraNoFuso(kvfiscal::FusoDoEstado(QStringLiteral("SP")));
    n->NFe.ide.cNF = 54879412;
    n->NFe.dest.indIEDest = iieNaoContribuinte;
    c.muda(n->NFe);
    n->GerarXML();
    n->ValidarRegrasdeNegocios();
    EXPECT_EQ(n->ErroRegrasdeNegocios.contains(QLatin1String(c.codigo)), c.rejeita)
        << c.nome << ": " << n->ErroRegrasdeNegocios.toStdString();
  }
}

// The bill of an NF-e and its instalments are compared as printed: instalments
// of 15,905 and 15,895 print 15,91 and 15,90 and add up to 31,81 over the net
// 31,80; a net of 31,8049 prints 31,80 and still matches.
TEST_F(Notas, FaturaEParcelasComparamOQueSeImprime) {
  struct Caso {
    const char* nome;
    double vDup1, vDup2, vLiq;
    bool rejeita;
  };
  for (const Caso& c : {Caso{"parcelas impressas somam mais que o líquido", 15.905, 15.895, 31.8, true},
                        Caso{"parcelas no centavo", 15.9, 15.9, 31.8, false},
                        Caso{"líquido na quarta casa", 15.9, 15.9, 31.8049, false}}) {
    nfe.NotasFiscais().Clear();
    NotaFiscal* n = nota(55, 21);
    TNFe& f = n->NFe;
    f.cobr.fat.vLiq = c.vLiq;
    f.cobr.dup.Items(0)->vDup = c.vDup1;
    TDupCollectionItem* d = f.cobr.dup.New();
    d->nDup = QStringLiteral("002");
    d->dVenc = f.cobr.dup.Items(0)->dVenc + 30;
    d->vDup = c.vDup2;
    n->ValidarRegrasdeNegocios();
    EXPECT_EQ(n->ErroRegrasdeNegocios.contains(QLatin1String("872-")), c.rejeita)
        << c.nome << ": " << n->ErroRegrasdeNegocios.toStdString();
    EXPECT_FALSE(n->ErroRegrasdeNegocios.contains(QLatin1String("896-"))) << c.nome;
  }
}

TEST_F(Notas, DadosDeContingenciaELimites) {
  NotaFiscal* n = nota(55, 30);
  n->NFe.ide.dhEmi = kvfiscal::CodificarDataHora(2024, 3, 7, 10);
  n->NFe.total.ICMSTot.vNF = 1234.56;
  const QString c = nfe.GerarChaveContingencia(n->NFe);
  ASSERT_EQ(c.size(), 36);
  EXPECT_EQ(c.mid(17, 14), QStringLiteral("00000000123456"));  // positions 18 to 31
  EXPECT_EQ(c.mid(33, 2), QStringLiteral("07"));
  int soma = 0;
  const char* pesos = "43298765432987654329876543298765432";
  for (int i = 0; i < 35; ++i) soma += c[i].digitValue() * (pesos[i] - '0');
  EXPECT_EQ(c[35].digitValue(), soma % 11 < 2 ? 0 : 11 - soma % 11);
  n->NFe.dest.enderDest.UF = QStringLiteral("EX");
  const QString ex = nfe.GerarChaveContingencia(n->NFe);
  EXPECT_EQ(ex.left(2), QStringLiteral("99"));
  EXPECT_EQ(ex.mid(3, 14), QStringLiteral("00000000000000"));

  for (int i = 0; i < 50; ++i) nota(55, 100 + i);
  EXPECT_EQ(erroDe([&] { nfe.Enviar(1); }),
            QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51"));
  for (int i = 0; i < 21; ++i) nfe.EventoNFe.Evento.New();
  EXPECT_EQ(erroDe([&] { nfe.EnviarEvento(1); }),
            QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21"));
  nfe.EventoNFe.Evento.Clear();
  nfe.EventoNFe.Evento.New()->InfEvento.chNFe = QStringLiteral("35240111222333000181650010000000011000000010");
  EXPECT_EQ(erroDe([&] { nfe.EnviarEvento(1); }),
            QStringLiteral("Não existe NFe com a chave [35240111222333000181650010000000011000000010] carregada"));
  nfe.NotasFiscais().Clear();
  EXPECT_EQ(erroDe([&] { nfe.Consultar(); }),
            QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"));
  // A log handler that takes the error turns it into going on.
  QStringList log;
  nfe.OnGerarLog = [&](const QString& l, bool& t) {
    log << l;
    t = true;
  };
  EXPECT_EQ(erroDe([&] { nfe.Consultar(QStringLiteral("123")); }), QStringLiteral("Chave \"123\" inválida."));
}
