// The slip layouts rendered: one slip of each bank (Banco do Brasil, Banco da
// Amazônia, Bradesco, Mercantil, Sicredi, Itaú, Santander, Banrisul) and every
// layout, written as PDF, turned into pages by pdftoppm and read back by zbarimg as Interleaved 2 of 5: the 44
// digits are the slip's barcode, and the digitable line printed on it is the one
// python3 recomputes from them and passes the published rule.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoletoLayout.h"
#include "platform/KvAbort.h"
#include "platform/KvRelatorioFonte.h"
#include "platform/gui/KvRelatorioPintor.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

// The codes zbarimg reads in the PDF's pages at 300 dpi.
QStringList LeCodigos(const QString& Pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), Pdf, Pdf});
  p.waitForFinished(120000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  QStringList codigos;
  const QDir pasta = QFileInfo(Pdf).dir();
  for (const QString& png : pasta.entryList({QFileInfo(Pdf).fileName() + QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
    QProcess z;
    z.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                                        QStringLiteral("-Si25.enable"), pasta.filePath(png)});
    z.waitForFinished(60000);
    codigos << QString::fromLatin1(z.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  }
  return codigos;
}

// The lines printed on the pages, in order.
QStringList LinhasImpressas(const kv::rel::Paginas& P) {
  QStringList l;
  for (const auto& pg : P.Lista)
    for (const auto& i : pg.Itens)
      if (i.Elemento == u"LinhaDigitavel") l << i.Texto;
  return l;
}

struct Caso {
  TKvTipoCobranca tipo;
  const char* dados;
  TKvBolLayOut layout;
};

class LayoutBoleto : public ::testing::TestWithParam<Caso> {
protected:
  void SetUp() override { kv::rel::InstalaSaidaRelatorio(); }
};

TEST_P(LayoutBoleto, CodigoDeBarrasLidoELinhaDigitavel) {
  const Caso c = GetParam();
  TKvBoleto b;
  CarregaCompleto(b, c.tipo, Dados(QString::fromLatin1(c.dados)));
  // Titles that go out with a number the bank assigns have no barcode: set one here.
  for (int i = 0; i < b.ListadeBoletos.Count(); ++i)
    if (SoDigitos(b.ListadeBoletos[i]->NossoNumero()).toLongLong() == 0) b.ListadeBoletos[i]->SetNossoNumero(QStringLiteral("7"));
  TKvBoletoKelvor layout;
  layout.SetKvBoleto(&b);
  layout.LayOut = c.layout;
  QTemporaryDir pasta;
  layout.SetNomeArquivo(pasta.filePath(QStringLiteral("boletos.pdf")));
  const QString erro = MensagemDe([&] { layout.GerarPDF(); });
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  ASSERT_TRUE(QFileInfo::exists(pasta.filePath(QStringLiteral("boletos.pdf"))));
  // KV_BOLETO_PDF names a folder that keeps a copy of each PDF, to look at.
  if (qEnvironmentVariableIsSet("KV_BOLETO_PDF"))
    QFile::copy(pasta.filePath(QStringLiteral("boletos.pdf")),
                qEnvironmentVariable("KV_BOLETO_PDF") + QStringLiteral("/%1_%2.pdf").arg(QLatin1String(c.dados)).arg(int(c.layout)));

  QStringList barras;
  for (int i = 0; i < b.ListadeBoletos.Count(); ++i) barras << b.Banco().MontarCodigoBarras(*b.ListadeBoletos[i]);
  QStringList lidos = LeCodigos(pasta.filePath(QStringLiteral("boletos.pdf")));
  lidos.sort();
  QStringList esperados = barras;
  esperados.sort();
  EXPECT_EQ(lidos, esperados);

  const QByteArray saida = Referencia({QStringLiteral("linha")}, barras.join(u'\n').toLatin1());
  const QJsonArray ref = QJsonDocument::fromJson(saida).array();
  ASSERT_EQ(ref.size(), barras.size());
  const QStringList impressas = LinhasImpressas(layout.Paginas());
  ASSERT_EQ(impressas.size(), barras.size());
  for (int i = 0; i < ref.size(); ++i) {
    EXPECT_EQ(impressas[i], ref[i].toObject().value(u"linha").toString());
    EXPECT_TRUE(ref[i].toObject().value(u"valida").toBool()) << impressas[i].toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bancos, LayoutBoleto,
    ::testing::Values(Caso{cobBancoDoBrasil, "brasil", lPadrao}, Caso{cobBancoDaAmazonia, "amazonia", lPadrao},
                      Caso{cobBradesco, "bradesco", lPadrao}, Caso{cobBancoMercantil, "mercantil", lPadrao},
                      Caso{cobItau, "itau", lPadrao}, Caso{cobSantander, "santander", lPadrao},
                      Caso{cobBanrisul, "banrisul", lPadrao},
                      Caso{cobSicred, "sicredi", lPadrao}, Caso{cobSicred, "sicredi", lCarne},
                      Caso{cobSicred, "sicredi", lReciboTopo}, Caso{cobSicred, "sicredi", lFaturaDetal},
                      Caso{cobSicred, "sicredi", lTermica80mm}, Caso{cobSicred, "sicredi", lPrestaServicos},
                      Caso{cobBancoob, "sicoob", lPadrao}, Caso{cobBanestes, "banestes", lPadrao},
                      Caso{cobCaixaEconomica, "caixa", lPadrao}, Caso{cobCaixaSicob, "caixa_sicob", lPadrao},
                      Caso{cobHSBC, "hsbc", lPadrao}, Caso{cobBancoDoNordeste, "nordeste", lPadrao},
                      Caso{cobBicBanco, "bic", lPadrao}, Caso{cobBradescoSICOOB, "bradesco_sicoob", lPadrao}, Caso{cobBancoSafra, "safra", lPadrao},
                      Caso{cobCitiBank, "citibank", lPadrao}, Caso{cobBRB, "brb", lPadrao},
                      Caso{cobBancoCECRED, "cecred", lPadrao}, Caso{cobBancoDoBrasilSICOOB, "brasil_sicoob", lPadrao},
                      Caso{cobBanese, "banese", lPadrao}, Caso{cobCrediSIS, "credisis", lPadrao},
                      Caso{cobSafraBradesco, "safra_bradesco", lPadrao}, Caso{cobBancoRendimento, "rendimento", lPadrao},
                      Caso{cobDaycoval, "daycoval", lPadrao}, Caso{cobBancoPine, "pine", lPadrao},
                      Caso{cobBancoPineBradesco, "pine_bradesco", lPadrao},
                      Caso{cobUnicredES, "unicred_es", lPadrao}, Caso{cobUnicredSC, "unicred_sc", lPadrao},
                      Caso{cobBancoC6, "c6", lPadrao}, Caso{cobBancoSofisaSantander, "sofisa", lPadrao},
                      Caso{cobBancoABCBrasil, "abc", lPadrao}),
    [](const ::testing::TestParamInfo<Caso>& i) {
      return std::string(i.param.dados) + "_" + std::to_string(int(i.param.layout));
    });

// The bank's guidance lines (its customer service) print in the instruction area of
// the compensation form, after the beneficiary's instructions, and under them on the
// 80 mm roll: read back from the PDF. A bank without guidance prints none.
TEST(LayoutBoletoOrientacoes, OrientacoesDoBancoNoBoleto) {
  kv::rel::InstalaSaidaRelatorio();
  struct Caso {
    TKvTipoCobranca tipo;
    const char* dados;
    QStringList linhas;
  };
  const Caso casos[] = {
      {cobCaixaSicob, "caixa_sicob",
       {QStringLiteral("SAC CAIXA: 0800 726 0101"), QStringLiteral("Ouvidoria: 0800 725 7474"),
        QStringLiteral("caixa.gov.br")}},
      {cobCaixaEconomica, "caixa",
       {QStringLiteral("SAC CAIXA: 0800 726 0101"), QStringLiteral("deficiência auditiva ou de fala: 0800 726 2492"),
        QStringLiteral("Ouvidoria: 0800 725 7474 - caixa.gov.br")}},
      {cobBanrisul, "banrisul", {QStringLiteral("SAC BANRISUL"), QStringLiteral("OUVIDORIA BANRISUL")}},
      {cobBradesco, "bradesco", {}},
  };
  for (const Caso& c : casos)
    for (const TKvBolLayOut l : {lPadrao, lCarne, lTermica80mm}) {
      SCOPED_TRACE(std::string(c.dados) + " " + std::to_string(int(l)));
      TKvBoleto b;
      CarregaCompleto(b, c.tipo, Dados(QString::fromLatin1(c.dados)));
      for (int i = 0; i < b.ListadeBoletos.Count(); ++i)
        if (SoDigitos(b.ListadeBoletos[i]->NossoNumero()).toLongLong() == 0)
          b.ListadeBoletos[i]->SetNossoNumero(QStringLiteral("7"));
      TKvBoletoKelvor layout;
      layout.SetKvBoleto(&b);
      layout.LayOut = l;
      QTemporaryDir pasta;
      const QString pdf = pasta.filePath(QStringLiteral("orientacoes.pdf"));
      layout.SetNomeArquivo(pdf);
      const QString erro = MensagemDe([&] { layout.GerarPDF(); });
      ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
      QProcess pdftotext;
      pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
      pdftotext.waitForFinished(60000);
      const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
      for (const QString& linha : c.linhas) EXPECT_TRUE(texto.contains(linha)) << linha.toStdString();
      if (c.linhas.isEmpty()) EXPECT_FALSE(texto.contains(QStringLiteral("SAC"))) << texto.toStdString();
      // Each slip carries them once, beside its instructions.
      int orientacoes = 0, instrucoes = 0;
      for (const auto& pg : layout.Paginas().Lista)
        for (const auto& i : pg.Itens) {
          if (i.Elemento == u"OrientacaoBanco") ++orientacoes;
          if (i.Elemento == u"Instrucao") ++instrucoes;
        }
      EXPECT_EQ(orientacoes > 0, !c.linhas.isEmpty());
      if (!c.linhas.isEmpty()) EXPECT_GT(instrucoes, 0);
    }
}

// Every bank with its sample slips.
const std::pair<TKvTipoCobranca, const char*> TodosOsBancos[] = {
    {cobBancoABCBrasil, "abc"},        {cobBancoAlfa, "alfa"},
    {cobBancoDaAmazonia, "amazonia"},  {cobBanese, "banese"},
    {cobBanestes, "banestes"},         {cobBanrisul, "banrisul"},
    {cobBicBanco, "bic"},              {cobBradesco, "bradesco"},
    {cobBradescoSICOOB, "bradesco_sicoob"}, {cobBancoDoBrasil, "brasil"},
    {cobBancoDoBrasilSICOOB, "brasil_sicoob"}, {cobBRB, "brb"},
    {cobBS2, "bs2"},                   {cobBancoC6, "c6"},
    {cobCaixaEconomica, "caixa"},      {cobCaixaSicob, "caixa_sicob"},
    {cobBancoCECRED, "cecred"},        {cobCitiBank, "citibank"},
    {cobCrediSIS, "credisis"},         {cobBancoCresol, "cresol"},
    {cobBancoCresolSCRS, "cresol_scrs"}, {cobDaycoval, "daycoval"},
    {cobHSBC, "hsbc"},                 {cobBancoInter, "inter"},
    {cobItau, "itau"},                 {cobBancoMercantil, "mercantil"},
    {cobMoneyPlus, "moneyplus"},       {cobBancoDoNordeste, "nordeste"},
    {cobBancoPine, "pine"},            {cobBancoPineBradesco, "pine_bradesco"},
    {cobBancoRendimento, "rendimento"}, {cobBancoSafra, "safra"},
    {cobSafraBradesco, "safra_bradesco"}, {cobSantander, "santander"},
    {cobBancoob, "sicoob"},            {cobSicred, "sicredi"},
    {cobBancoSofisaSantander, "sofisa"}, {cobUnicredES, "unicred_es"},
    {cobUnicredSC, "unicred_sc"},      {cobUniprime, "uniprime"},
    {cobUniprimeNortePR, "uniprime_norte"}, {cobUnicredRS, "unicred"},
    {cobBancoDoBrasilAPI, "brasil"},   {cobBancoDoBrasilWS, "brasil"},
};

// Every bank's name is printed whole in the slip heads of every layout: each
// piece of it fits its box at the size it is drawn with (the painter cuts what
// does not), in a smaller font or on two lines where the layout's size is too
// wide ("Caixa Economica Federal" lost its "al" in the A4 head).
TEST(LayoutBoletoNomeDoBanco, NomeInteiroEmTodosOsLayouts) {
  kv::rel::InstalaSaidaRelatorio();
  for (const auto& [tipo, dados] : TodosOsBancos) {
    TKvBoleto b;
    CarregaCompleto(b, tipo, Dados(QString::fromLatin1(dados)));
    for (int i = 0; i < b.ListadeBoletos.Count(); ++i)
      if (SoDigitos(b.ListadeBoletos[i]->NossoNumero()).toLongLong() == 0)
        b.ListadeBoletos[i]->SetNossoNumero(QStringLiteral("7"));
    const QString nome = b.Banco().Nome();
    for (const TKvBolLayOut l : {lPadrao, lCarne, lReciboTopo, lFaturaDetal, lTermica80mm, lPrestaServicos}) {
      SCOPED_TRACE(std::string(dados) + " " + std::to_string(int(l)));
      kv::rel::Paginas paginas;
      const QString erro = MensagemDe([&] { paginas = MontaPaginasBoleto(b, l); });
      ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
      int cabecas = 0;
      for (const auto& pg : paginas.Lista) {
        std::vector<const kv::rel::Item*> nomes;
        for (const auto& i : pg.Itens)
          if (i.Elemento == u"Banco") nomes.push_back(&i);
        for (size_t k = 0; k < nomes.size(); ++k) {
          const kv::rel::Item& i = *nomes[k];
          EXPECT_LE(kv::rel::LarguraTexto(i.FonteTexto, i.Texto), i.Ret.width() + 0.5)
              << i.Texto.toStdString() << " " << i.FonteTexto.Tamanho << "pt";
          QString inteiro = i.Texto;
          // A name on two lines: the second line right under the first.
          if (!inteiro.contains(nome) && k + 1 < nomes.size() && nomes[k + 1]->Ret.left() == i.Ret.left()) {
            EXPECT_LE(kv::rel::LarguraTexto(nomes[k + 1]->FonteTexto, nomes[k + 1]->Texto),
                      nomes[k + 1]->Ret.width() + 0.5);
            inteiro += u' ' + nomes[++k]->Texto;
          }
          EXPECT_TRUE(inteiro.contains(nome)) << inteiro.toStdString();
          ++cabecas;
        }
      }
      EXPECT_GT(cabecas, 0);
    }
  }
}

// The "(+) Mora/Multa" box is left for the bank's cashier to fill on a late
// payment, on every bank's slip and in every layout; the interest is told in the
// instructions only. The printer, the PDF, the HTML and the e-mail all draw
// these pages.
TEST(LayoutBoletoMora, CaixaDeMoraVaziaComJurosNasInstrucoes) {
  kv::rel::InstalaSaidaRelatorio();
  for (const auto& [tipo, dados] : TodosOsBancos) {
    TKvBoleto b;
    CarregaCompleto(b, tipo, Dados(QString::fromLatin1(dados)));
    for (int i = 0; i < b.ListadeBoletos.Count(); ++i) {
      TKvTitulo* t = b.ListadeBoletos[i];
      if (SoDigitos(t->NossoNumero()).toLongLong() == 0) t->SetNossoNumero(QStringLiteral("7"));
      t->ValorMoraJuros = Currency(0.06);
    }
    for (const TKvBolLayOut l : {lPadrao, lCarne, lReciboTopo, lFaturaDetal, lTermica80mm, lPrestaServicos}) {
      SCOPED_TRACE(std::string(dados) + " " + std::to_string(int(l)));
      kv::rel::Paginas paginas;
      const QString erro = MensagemDe([&] { paginas = MontaPaginasBoleto(b, l); });
      ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
      bool juros = false;
      for (const auto& pg : paginas.Lista)
        for (size_t k = 0; k < pg.Itens.size(); ++k) {
          const kv::rel::Item& i = pg.Itens[k];
          if (i.Texto.contains(QStringLiteral("Cobrar juros de R$ 0,06 por dia"))) juros = true;
          // A box's caption is followed by its value.
          if (i.Texto == u"(+) Mora/Multa") {
            ASSERT_LT(k + 1, pg.Itens.size());
            EXPECT_TRUE(pg.Itens[k + 1].Texto.isEmpty()) << pg.Itens[k + 1].Texto.toStdString();
          }
        }
      EXPECT_TRUE(juros);
    }
  }
}

// A slip whose number the bank assigns cannot be printed: the message names it.
TEST(LayoutBoletoSemNumero, ImpressaoRecusada) {
  TKvBoleto b;
  CarregaCompleto(b, cobSicred, Dados(QStringLiteral("sicredi")));
  b.Cedente.ResponEmissao = tbBancoEmite;
  b.ListadeBoletos[0]->SetNossoNumero(QStringLiteral("0"));
  TKvBoletoKelvor layout;
  layout.SetKvBoleto(&b);
  QTemporaryDir pasta;
  layout.SetNomeArquivo(pasta.filePath(QStringLiteral("b.pdf")));
  EXPECT_TRUE(MensagemDe([&] { layout.GerarPDF(); }).contains(u"não tem nosso número"));
  EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("b.pdf"))));
}

// With a password the slips' PDF asks for it and opens with it; nothing readable
// without it stays in the folder. A password qpdf cannot take is refused, the
// message not showing it, and no file is left.
TEST(LayoutBoletoSenha, PdfPedeASenhaEAbreComEla) {
  const auto qpdf = [](const QStringList& Argumentos) {
    QProcess p;
    p.start(QStringLiteral("qpdf"), Argumentos);
    p.waitForFinished(60000);
    return p.exitCode();
  };
  kv::rel::InstalaSaidaRelatorio();
  TKvBoleto b;
  CarregaCompleto(b, cobSicred, Dados(QStringLiteral("sicredi")));
  TKvBoletoKelvor layout;
  layout.SetKvBoleto(&b);
  layout.PdfSenha = QStringLiteral("çaixa 42");
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("b.pdf"));
  layout.SetNomeArquivo(pdf);
  const QString erro = MensagemDe([&] { layout.GerarPDF(); });
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("b.pdf")});
  EXPECT_EQ(qpdf({QStringLiteral("--requires-password"), pdf}), 0);  // 0: a password is needed
  const QString aberto = pasta.filePath(QStringLiteral("aberto.pdf"));
  EXPECT_EQ(qpdf({QStringLiteral("--password=çaixa 42"), QStringLiteral("--decrypt"), pdf, aberto}), 0);
  EXPECT_EQ(qpdf({QStringLiteral("--requires-password"), aberto}), 2);  // 2: not encrypted
  EXPECT_NE(qpdf({QStringLiteral("--password=outra"), QStringLiteral("--decrypt"), pdf, aberto + "2"}), 0);

  layout.PdfSenha = QStringLiteral("linha\nquebrada");
  const QString recusa = MensagemDe([&] { layout.GerarPDF(); });
  EXPECT_TRUE(recusa.contains(u"senha do PDF")) << recusa.toStdString();
  EXPECT_FALSE(recusa.contains(u"quebrada"));
  EXPECT_FALSE(QFileInfo::exists(pdf));
}

}  // namespace

// The payer's document prints formatted, as the beneficiary's does, whether the
// register kept its CPF or CNPJ as bare digits or with its literals.
TEST(LayoutBoletoPagador, DocumentoDoPagadorFormatado) {
  kv::rel::InstalaSaidaRelatorio();
  const std::pair<const char*, const char*> casos[] = {
      {"52998224725", "CNPJ/CPF: 529.982.247-25"},
      {"529.982.247-25", "CNPJ/CPF: 529.982.247-25"},
      {"11444777000161", "CNPJ/CPF: 11.444.777/0001-61"},
  };
  for (const auto& [documento, impresso] : casos) {
    SCOPED_TRACE(documento);
    TKvBoleto b;
    CarregaCompleto(b, cobBradesco, Dados(QStringLiteral("bradesco")));
    ASSERT_GT(b.ListadeBoletos.Count(), 0);
    b.ListadeBoletos[0]->Sacado.CNPJCPF = QString::fromLatin1(documento);
    TKvBoletoKelvor layout;
    layout.SetKvBoleto(&b);
    layout.LayOut = lPadrao;
    QTemporaryDir pasta;
    layout.SetNomeArquivo(pasta.filePath(QStringLiteral("pagador.pdf")));
    const QString erro = MensagemDe([&] { layout.GerarPDF(); });
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    QStringList pagador;
    for (const auto& i : layout.Paginas().Lista.front().Itens)
      if (i.Elemento == u"Pagador") pagador << i.Texto;
    ASSERT_FALSE(pagador.isEmpty());
    EXPECT_TRUE(pagador.first().endsWith(QString::fromLatin1(impresso))) << pagador.join(u'|').toStdString();
  }
}
