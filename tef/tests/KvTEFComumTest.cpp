#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "tef/KvTEFComum.h"
#include "tef/KvTEFDBanese.h"
#include "tef/KvTEFDClass.h"
#include "tef/KvTEFDCliDTEF.h"
#include "tef/KvTEFDCliSiTefAPI.h"
#include "tef/KvTEFDPayGoWeb.h"
#include "tef/KvTEFDRedes.h"
#include "tef/KvTEFPayGoTabelaRedes.h"
#include "tef/KvTEFDTicketCar.h"
#include "tef/KvTEFDVeSPague.h"

namespace {

TEST(TefArquivo, CodificacaoDosValores) {
  struct Caso {
    double valor;
    const char* texto;
  };
  for (const Caso& c : {Caso{1.5, "150"}, Caso{0.05, "005"}, Caso{0, ""}, Caso{1234.56, "123456"}})
    EXPECT_EQ(kvtef::MoedaParaTexto(Currency(c.valor)), QLatin1String(c.texto)) << c.valor;
  // Money as text for a gateway, a log or the component's reading: rounded to cents.
  for (const auto& [valor, texto] : {std::pair{1.005, "1.01"}, std::pair{2.675, "2.68"}, std::pair{-1.005, "-1.01"},
                                     std::pair{0.0, "0.00"}, std::pair{1234.5, "1234.50"}})
    EXPECT_EQ(TextoValorTef(Currency(valor)), QLatin1String(texto)) << valor;
  EXPECT_EQ(TextoValorTef(Currency(2.675), QLatin1Char(',')), QStringLiteral("2,68"));
  // An amount field is cents as digits only: a decimal separator makes no amount of
  // the form (never read ten or a hundred times smaller), nor does a sign; one
  // beyond the bound of card amounts is no amount either.
  const struct {
    const char* texto;
    qint64 centavos;      // read, when it stands
    const char* recusa;   // "n": no number of the form; "l": beyond the bound; "": read
  } valores[] = {
      {"150", 150, ""},          {" 150 ", 150, ""},      {"005", 5, ""},         {"", 0, ""},
      {"000000001050", 1050, ""}, {"999999999999999", 999999999999999, ""},
      {"10,5", 0, "n"},          {"10.5", 0, "n"},        {"1.000,5", 0, "n"},    {"1,50", 0, "n"},
      {"100,00", 0, "n"},        {"-5", 0, "n"},          {"+5", 0, "n"},         {"1 000", 0, "n"},
      {"abc", 0, "n"},           {"1000000000000000", 0, "l"}, {"99999999999999999999", 0, "l"},
  };
  for (const auto& v : valores) {
    SCOPED_TRACE(v.texto);
    TKvTEFResp r;
    EXPECT_EQ(CentavosTef(r.CampoMoeda(QLatin1String(v.texto), 3, 0)), v.centavos);
    const QString chave = QStringLiteral("003-000 = ") + QString::fromLatin1(v.texto).trimmed();
    EXPECT_EQ(r.CamposNaoNumericos, *v.recusa == 'n' ? QStringList{chave} : QStringList{});
    EXPECT_EQ(r.CamposForaDoLimite,
              *v.recusa == 'l' ? QStringList{chave + QStringLiteral(" (de 0 a 999999999999999)")} : QStringList{});
    EXPECT_EQ(r.Recusada(), *v.recusa != 0);
  }
  const int seculo = QDate::currentDate().year() / 100 * 100;
  EXPECT_EQ(kvtef::TextoParaData(QStringLiteral("311224")), QDate(seculo + 24, 12, 31));
  EXPECT_EQ(kvtef::TextoParaData(QStringLiteral("31122024")), QDate(2024, 12, 31));
  EXPECT_FALSE(kvtef::TextoParaData(QStringLiteral("99")).isValid());
  EXPECT_EQ(FormatarChaveTef(29, 3), QStringLiteral("029-003"));
  EXPECT_EQ(FormatarChaveTef(1234, 1), QStringLiteral("1234-001"));
  EXPECT_EQ(kvtef::Escapa(QByteArray("A\r\n\xE9")), QStringLiteral("A\\x0D\\x0A\\xE9"));
  EXPECT_EQ(kvtef::Desescapa(QStringLiteral("A\\x0D\\x0A\\xE9")), QByteArray("A\r\n\xE9"));
}

TEST(TefArquivo, UmaLinhaPorChaveEmOrdemELinhaAusenteEhUmBranco) {
  TKvTEFArquivo a;
  a.GravaInformacao(3, 0, QStringLiteral("100"));
  a.GravaInformacao(1, 0, QStringLiteral("7"));
  a.GravaInformacao(3, 0, QStringLiteral("250"));
  a.GravaInformacao(999, 999, QStringLiteral("0"));
  EXPECT_EQ(a.Linhas(), QStringList({"001-000 = 7", "003-000 = 250", "999-999 = 0"}));
  a.GravaInformacao(1, 0, QString());
  EXPECT_EQ(a.Count(), 2);
  EXPECT_EQ(a.LeInformacao(12, 0), QStringLiteral(" "));

  QTemporaryDir d;
  const QString nome = d.filePath(QStringLiteral("IntPos.001"));
  a.GravarArquivo(nome, true);
  EXPECT_EQ(QFile::permissions(nome) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
  TKvTEFArquivo b;
  b.LerArquivo(nome);
  EXPECT_EQ(b.Linhas(), a.Linhas());
  EXPECT_THROW(b.LerArquivo(d.filePath(QStringLiteral("intpos.001"))), EKvTEFArquivo);
  // A file far beyond any gateway's answer is not read: what was read before
  // goes, and nothing of the file is taken.
  const QString grande = d.filePath(QStringLiteral("grande.001"));
  {
    QFile f(grande);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray linha("515-001 = \"" + QByteArray(60, 'X') + "\"\r\n");
    for (qint64 escrito = 0; escrito <= 4 * 1024 * 1024; escrito += linha.size()) f.write(linha);
  }
  EXPECT_THROW(b.LerArquivo(grande), EKvTEFArquivo);
  EXPECT_EQ(b.Count(), 0);
}

// A field the file gives twice, or a line after its end mark, is noted naming
// the lines (the last value once won: a sale of 100,00 approved at 0,01); blank
// lines and a DOS end-of-file mark after the end are nothing. The program's own
// copy ends with the end mark whatever key sorts after it, and reads back sound.
TEST(TefArquivo, CampoRepetidoOuLinhaDepoisDoFimSaoNotados) {
  QTemporaryDir d;
  const QString nome = d.filePath(QStringLiteral("IntPos.001"));
  const struct {
    const char* arquivo;
    const char* nota;  // empty: a sound file
  } casos[] = {
      {"000-000 = CRT\r\n003-000 = 10000\r\n999-999 = 0\r\n", ""},
      {"000-000 = CRT\r\n003-000 = 10000\r\n999-999 = 0\r\n\r\n  \r\n\x1a", ""},
      {"000-000 = CRT\n003-000 = 10000\n003-000 = 1\n999-999 = 0\n",
       "campo repetido [003-000 = 10000] [003-000 = 1]"},
      {"003-000 = 1\r\n003-000 = 1\r\n999-999 = 0\r\n", "campo repetido [003-000 = 1] [003-000 = 1]"},
      {"000-000 = CRT\r\n003-000 = 10000\r\n999-999 = 0\r\n003-000 = 1\r\n",
       "linha depois do fim da resposta (999-999) [003-000 = 1]"},
      {"009-000 = 0\r\n999-999 = 0\r\n999-999 = 0\r\nlixo\r\n",
       "linha depois do fim da resposta (999-999) [999-999 = 0] [lixo]"},
      {"003-000 = 10000\r\n003-0000 = 1\r\n999-999 = 0\r\n", "campo repetido [003-000 = 10000] [003-0000 = 1]"},
      // Named keys, as the program's copy of V$Pague's answer holds: each is its own.
      {"transacao_valor = 10,50\r\ntransacao_nsu = 1\r\n899-101 = 5\r\n", ""},
      {"transacao_valor = 10,50\r\nTransacao_Valor = 0,01\r\n",
       "campo repetido [transacao_valor = 10,50] [Transacao_Valor = 0,01]"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arquivo);
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.arquivo);
    f.close();
    TKvTEFDRespTXT r;
    r.LerArquivo(nome);
    EXPECT_EQ(r.Conteudo.Irregularidades(), *c.nota ? QStringList{QString::fromLatin1(c.nota)} : QStringList{});
    EXPECT_EQ(r.Recusada(), *c.nota != 0);
    if (*c.nota) {
      EXPECT_EQ(r.TextoRecusa(), QStringLiteral("Resposta do TEF recusada: ") + QLatin1String(c.nota));
      EXPECT_FALSE(r.Copia()->TransacaoAprovada());  // the note goes with a copy
    }
  }
  TKvTEFArquivo a;
  a.GravaInformacao(9999, 0, QStringLiteral("x"));
  a.GravaInformacao(999, 999, QStringLiteral("0"));
  a.GravaInformacao(9, 0, QStringLiteral("0"));
  EXPECT_EQ(a.Texto(), QStringLiteral("009-000 = 0\r\n9999-000 = x\r\n999-999 = 0\r\n"));
  a.GravarArquivo(nome);
  TKvTEFArquivo b;
  b.LerArquivo(nome);
  EXPECT_TRUE(b.Irregularidades().isEmpty()) << b.Irregularidades().join(u'|').toStdString();
}

TKvTEFDRespTXT respostaDe(const QStringList& linhas) {
  TKvTEFDRespTXT r;
  r.Conteudo.DefineLinhas(linhas);
  r.LerConteudo();
  return r;
}

TEST(TefResposta, ViasDoComprovanteStatusEParcelas) {
  auto r = respostaDe({"000-000 = CRT", "003-000 = 150", "009-000 = 00", "011-000 = 11", "018-000 = 2",
                       "019-001 = 10012030", "020-001 = 075", "019-002 = 10022030", "020-002 = 075", "028-000 = 2",
                       "029-001 = \"LINHA 1\"", "029-002 = \"LINHA 2\"", "029-003 = \"LOJA 1\"", "029-004 = \"LOJA 2\"",
                       "899-001 = S", "899-002 = VISA", "899-003 = 2", "999-999 = 0"});
  EXPECT_EQ(CentavosTef(r.Valor), 150);
  EXPECT_TRUE(r.TransacaoAprovada());
  EXPECT_FALSE(r.Aprovada);  // exactly "0" only
  EXPECT_EQ(r.ComprovanteVia1, QStringList({"LINHA 1", "LINHA 2"}));
  EXPECT_EQ(r.ComprovanteVia2, QStringList({"LOJA 1", "LOJA 2"}));
  EXPECT_TRUE(r.Confirmar);
  EXPECT_TRUE(r.Credito);
  EXPECT_EQ(r.FormaOperacao, 2);
  ASSERT_EQ(r.Parcelas.size(), 2u);
  EXPECT_EQ(r.Parcelas[1].Vencimento, QDate(2030, 2, 10));
  EXPECT_TRUE(r.ConfirmacaoEnviada);
  EXPECT_EQ(r.IndiceECF, QStringLiteral("VISA"));
  EXPECT_EQ(r.OrdemPagamento, 2);

  auto s = respostaDe({"009-000 = P1", "028-000 = 2", "029-001 = A", "029-002 = B"});
  EXPECT_TRUE(s.TransacaoAprovada());
  EXPECT_EQ(s.ComprovanteVia2, s.ComprovanteVia1);
  EXPECT_FALSE(respostaDe({"009-000 = 5"}).TransacaoAprovada());
}

// A field the answer must give as a whole number and gives otherwise refuses
// the answer, with the field named for the operator; a field left empty is
// what the peer leaves out, and stays 0.
TEST(TefResposta, CampoNumericoQueNaoEhNumeroRecusaAResposta) {
  const struct {
    const char* linha;
    const char* recusado;  // empty: the answer stands
  } casos[] = {
      {"014-000 = 123", ""},
      {"014-000 = ", ""},
      {"001-000 = -7", ""},
      {"014-000 = 12A", "014-000 = 12A"},
      {"018-000 = 1.5", "018-000 = 1.5"},
      {"011-000 = 1O", "011-000 = 1O"},
      {"004-000 = +1", ""},
      {"004-000 = +", "004-000 = +"},
      {"017-000 = 0,5", "017-000 = 0,5"},
      {"899-003 = X", "899-003 = X"},
      {"899-101 = 7 7", "899-101 = 7 7"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linha);
    const auto r = respostaDe({"000-000 = CRT", "003-000 = 150", "009-000 = 0", QString::fromLatin1(c.linha)});
    const bool recusada = *c.recusado != 0;
    EXPECT_EQ(r.TransacaoAprovada(), !recusada);
    EXPECT_EQ(r.CamposNaoNumericos, recusada ? QStringList{QString::fromLatin1(c.recusado)} : QStringList{});
    EXPECT_EQ(r.TextoRecusa().contains(QString::fromLatin1(c.recusado)), true);
    EXPECT_EQ(r.TextoRecusa().isEmpty(), !recusada);
  }
  // A line count that is no number prints no receipt of it either.
  const auto linhas = respostaDe({"009-000 = 0", "028-000 = 2X", "029-001 = A", "029-002 = B"});
  EXPECT_FALSE(linhas.TransacaoAprovada());
  EXPECT_EQ(linhas.QuantidadeLinhas, 0);

  TKvTEFDRespPayGo p;
  p.Conteudo.DefineLinhas({"009-000 = 0", "737-000 = 1", "712-000 = 3X", "713-001 = \"A\""});
  p.LerConteudo();
  EXPECT_FALSE(p.TransacaoAprovada());
  EXPECT_EQ(p.CamposNaoNumericos, QStringList{QStringLiteral("712-000 = 3X")});

  TKvTEFDRespCliSiTef s;
  s.Conteudo.DefineLinhas({"133-000 = 123", "505-000 = 3 vezes"});
  s.LerConteudo();
  EXPECT_FALSE(s.TransacaoAprovada());
  EXPECT_EQ(s.CamposNaoNumericos, QStringList{QStringLiteral("505-000 = 3 vezes")});
  s.Limpar();
  EXPECT_TRUE(s.CamposNaoNumericos.isEmpty());
}

// The amounts of a PayGo Web answer are in the money form, cents as digits only;
// a decimal separator, like any other text, refuses it. The PayGo network code is
// a text, looked up only when it is a number.
TEST(TefResposta, ValoresEmCentavosECodigoDaRedeComoTexto) {
  const struct {
    const char* valor;
    double lido;
    bool aprovada;
  } casos[] = {{"1050", 10.5, true}, {"10,50", 0, false}, {"1.050", 0, false},
               {"", 0, true},        {"10A", 0, false},   {"10 50", 0, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    TKvTEFDRespPayGoWeb w;
    w.Conteudo.DefineLinhas({"000-000 = 0", "037-000 = " + QString::fromLatin1(c.valor),
                             "073-000 = " + QString::fromLatin1(c.valor)});
    w.LerConteudo();
    EXPECT_EQ(w.TransacaoAprovada(), c.aprovada);
    EXPECT_EQ(w.Valor, Currency(c.lido));
    EXPECT_EQ(w.Desconto, Currency(c.lido));
  }
  // The result code approves only when it is the number 0: a code that is no number
  // is no approval.
  for (const char* codigo : {"0", "00", "5", "", "X", "0X", "-"}) {
    SCOPED_TRACE(codigo);
    TKvTEFDRespPayGoWeb w;
    w.Conteudo.DefineLinhas({"000-000 = " + QString::fromLatin1(codigo), "037-000 = 1050"});
    w.LerConteudo();
    const QString c = QString::fromLatin1(codigo);
    EXPECT_EQ(w.TransacaoAprovada(), c == u"0" || c == u"00");
  }

  TKvTEFDRespPayGo p;
  p.Conteudo.DefineLinhas({"009-000 = 0", "739-000 = REDE X"});
  p.LerConteudo();
  EXPECT_TRUE(p.TransacaoAprovada());
  EXPECT_TRUE(p.CamposNaoNumericos.isEmpty());
  EXPECT_EQ(p.CodigoRede, QStringLiteral("REDE X"));
}

// A PayGo Web answer's instalments take the amounts it gives first and share
// what they leave of the value among the others, the last taking the cents
// left, none below zero: 100,00 in 3 with 90,00 for the first is 90,00, 5,00
// and 5,00, never 33,33 and a negative last one.
TEST(TefResposta, ParcelasDoPayGoWebNuncaNegativas) {
  const struct {
    const char *caso, *valor;
    int parcelas;
    const char *primeira, *demais;  // PWINFO_INSTALLM1AMT, PWINFO_INSTALLMAMNT ("" not given)
    QList<qint64> esperadas;
  } casos[] = {
      {"nenhuma dada", "10000", 3, "", "", {3333, 3333, 3334}},
      {"só a primeira", "10000", 3, "9000", "", {9000, 500, 500}},
      {"primeira maior que o valor", "10000", 3, "12000", "", {12000, 0, 0}},
      {"só as demais", "10000", 3, "", "3000", {3000, 3000, 4000}},
      {"demais maiores que o valor", "10000", 3, "", "6000", {6000, 6000, 0}},
      {"primeira e demais", "10000", 4, "4000", "2000", {4000, 2000, 2000, 2000}},
      {"uma só", "10000", 1, "4000", "", {10000}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TKvTEFDRespPayGoWeb w;
    QStringList linhas{"000-000 = 0", "037-000 = " + QString::fromLatin1(c.valor),
                       "060-000 = " + QString::number(c.parcelas)};
    if (*c.primeira) linhas << "079-000 = " + QString::fromLatin1(c.primeira);
    if (*c.demais) linhas << "080-000 = " + QString::fromLatin1(c.demais);
    w.Conteudo.DefineLinhas(linhas);
    w.LerConteudo();
    QList<qint64> lidas;
    for (const TKvTEFRespParcela& p : w.Parcelas) lidas << CentavosTef(p.ValorParcela);
    EXPECT_EQ(lidas, c.esperadas);
  }
}

// Each network's amount fields in the form its answers carry: cents in the money
// form (exchange files, PayGo, SiTef, D-TEF, TicketCar), or a plain decimal number
// (the D-TEF top-up, V&SPague). What is no number is named, never read as 0; an
// empty field stays 0.
TEST(TefResposta, ValoresDeCadaRedeSemNumeroSaoNomeados) {
  auto le = [](TKvTEFDResp&& r, QStringList linhas) {
    r.Conteudo.DefineLinhas(linhas);
    r.LerConteudo();
    return std::make_pair(r.CamposNaoNumericos, r.Valor);
  };
  const struct {
    const char* rede;
    const char* linha;
    const char* recusado;  // empty: read
    double valor;          // Valor afterwards
  } casos[] = {
      {"txt", "003-000 = 1050", "", 10.5},
      {"txt", "003-000 = 10,50", "003-000 = 10,50", 0},
      {"txt", "003-000 = ", "", 0},
      {"txt", "003-000 = 10A", "003-000 = 10A", 0},
      {"txt", "003-000 = -", "003-000 = -", 0},
      {"paygo", "708-000 = 2X", "708-000 = 2X", 10},
      {"sitef", "130-000 = 250", "", 12.5},
      {"sitef", "130-000 = 2.5O", "130-000 = 2.5O", 10},
      {"sitef", "4029-000 = 1 00", "4029-000 = 1 00", 10},
      {"sitef", "525-002 = 5,OO", "525-002 = 5,OO", 10},
      {"dtef", "135-000 = 100", "", 9},
      {"dtef", "135-000 = 1OO", "135-000 = 1OO", 10},
      {"dtef", "126-000 = 15,5", "", 10},
      {"dtef", "126-000 = 15.5.0", "126-000 = 15.5.0", 10},
      {"banese", "142-001 = 5OO", "142-001 = 5OO", 10},
      {"ticketcar", "130-000 = 5OO", "130-000 = 5OO", 10},
      {"vespague", "transacao_valor = 12.345", "", 12.35},
      {"vespague", "transacao_valor = 12,3", "", 12.3},
      {"vespague", "transacao_valor = 10A", "transacao_valor = 10A", 0},
      {"vespague", "transacao_valor = 1,000.50", "transacao_valor = 1,000.50", 0},
      {"vespague", "transacao_parcela = 3x", "transacao_parcela = 3x", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.rede) + " " + c.linha);
    const QString rede = QString::fromLatin1(c.rede), linha = QString::fromLatin1(c.linha);
    std::pair<QStringList, Currency> r;
    if (rede == u"txt") r = le(TKvTEFDRespTXT(), {"009-000 = 0", linha});
    else if (rede == u"paygo") r = le(TKvTEFDRespPayGo(), {"009-000 = 0", "003-000 = 1000", linha});
    else if (rede == u"sitef")
      r = le(TKvTEFDRespCliSiTef(), {"899-103 = 1000", "133-000 = 1", "505-000 = 2", linha});
    else if (rede == u"dtef") r = le(TKvTEFDRespCliDTEF(), {"899-103 = 1000", linha});
    else if (rede == u"banese") r = le(TKvTEFDRespBanese(), {"899-103 = 1000", "505-000 = 1", linha});
    else if (rede == u"ticketcar") r = le(TKvTEFDRespTicketCar(), {"899-103 = 1000", linha});
    else r = le(TKvTEFDRespVeSPague(), {linha});
    EXPECT_EQ(r.first, *c.recusado ? QStringList{QString::fromLatin1(c.recusado)} : QStringList{});
    EXPECT_EQ(r.second, Currency(c.valor));
  }
  TKvTEFDRespCliDTEF recarga;
  recarga.Conteudo.DefineLinhas({"126-000 = 15,5"});
  recarga.LerConteudo();
  EXPECT_EQ(recarga.ValorRecarga, Currency(15.5));
}

// An empty answer record of the network named ("txt": the exchange files').
std::unique_ptr<TKvTEFDResp> respostaDaRede(const char* nome) {
  const QLatin1String rede(nome);
  if (rede == QLatin1String("txt")) return std::make_unique<TKvTEFDRespTXT>();
  if (rede == QLatin1String("paygo")) return std::make_unique<TKvTEFDRespPayGo>();
  if (rede == QLatin1String("paygoweb")) return std::make_unique<TKvTEFDRespPayGoWeb>();
  if (rede == QLatin1String("sitef")) return std::make_unique<TKvTEFDRespCliSiTef>();
  if (rede == QLatin1String("dtef")) return std::make_unique<TKvTEFDRespCliDTEF>();
  if (rede == QLatin1String("banese")) return std::make_unique<TKvTEFDRespBanese>();
  if (rede == QLatin1String("ticketcar")) return std::make_unique<TKvTEFDRespTicketCar>();
  return std::make_unique<TKvTEFDRespVeSPague>();
}

// Every amount field of every network, in the forms a decimal separator gives
// ("10,5", "10.5", "1.000,5"). Where the field is cents (exchange files, PayGo,
// PayGo Web, SiTef, D-TEF, Banese, TicketCar) each refuses the answer with the
// field named and reads 0, never 1,05, 1,05 or 100,05; where it is a plain decimal
// number (V&SPague, the D-TEF top-up) "10,5" and "10.5" are 10,50 and "1.000,5",
// which is none, is refused.
TEST(TefResposta, ValorComSeparadorEmCadaCampoDeCadaRede) {
  using Campo = Currency TKvTEFResp::*;
  const struct {
    const char* rede;
    const char* chave;       // the amount's line, the form put after " = "
    const char* contexto;    // further lines ("|" between them)
    Campo campo;             // where the amount goes (none: an instalment or a bill)
    bool decimal;            // a plain decimal number, not cents
  } campos[] = {
      {"txt", "003-000", "", &TKvTEFResp::Valor, false},
      {"txt", "899-103", "", &TKvTEFResp::Valor, false},
      {"txt", "020-001", "018-000 = 1|019-001 = 01012030", nullptr, false},
      {"paygo", "707-000", "", &TKvTEFResp::ValorOriginal, false},
      {"paygo", "708-000", "", &TKvTEFResp::Saque, false},
      {"paygo", "709-000", "", &TKvTEFResp::Desconto, false},
      {"paygo", "727-000", "", &TKvTEFResp::TaxaServico, false},
      {"paygoweb", "037-000", "", &TKvTEFResp::Valor, false},
      {"paygoweb", "073-000", "", &TKvTEFResp::Desconto, false},
      {"paygoweb", "074-000", "", &TKvTEFResp::Saque, false},
      {"paygoweb", "077-000", "", &TKvTEFResp::TaxaServico, false},
      {"paygoweb", "078-000", "", &TKvTEFResp::TaxaServico, false},
      {"paygoweb", "079-000", "060-000 = 2", nullptr, false},
      {"paygoweb", "080-000", "060-000 = 2", nullptr, false},
      {"paygoweb", "096-000", "", &TKvTEFResp::ValorOriginal, false},
      {"sitef", "130-000", "", &TKvTEFResp::Saque, false},
      {"sitef", "139-000", "", &TKvTEFResp::ValorEntrada, false},
      {"sitef", "504-000", "", &TKvTEFResp::TaxaServico, false},
      {"sitef", "591-000", "", &TKvTEFResp::ValorRecarga, false},
      {"sitef", "4029-000", "", &TKvTEFResp::Desconto, false},
      {"sitef", "524-001", "505-000 = 2", nullptr, false},
      {"sitef", "525-002", "505-000 = 2", nullptr, false},
      {"sitef", "601-001", "607-000 = 1", nullptr, false},
      {"sitef", "602-001", "607-000 = 1", nullptr, false},
      {"sitef", "603-001", "607-000 = 1", nullptr, false},
      {"sitef", "604-001", "607-000 = 1", nullptr, false},
      {"sitef", "609-000", "", nullptr, false},
      {"sitef", "610-000", "", nullptr, false},
      {"dtef", "130-000", "", &TKvTEFResp::Saque, false},
      {"dtef", "135-000", "", &TKvTEFResp::Desconto, false},
      {"dtef", "142-001", "505-000 = 1", nullptr, false},
      {"dtef", "126-000", "", &TKvTEFResp::ValorRecarga, true},
      {"banese", "130-000", "", &TKvTEFResp::Saque, false},
      {"banese", "142-001", "505-000 = 1", nullptr, false},
      {"ticketcar", "130-000", "", &TKvTEFResp::Saque, false},
      {"vespague", "transacao_valor", "", &TKvTEFResp::Valor, true},
      {"vespague", "transacao_valor_ajuste", "", &TKvTEFResp::Desconto, true},
      {"vespague", "transacao_valor_saque", "", &TKvTEFResp::Saque, true},
  };
  for (const auto& c : campos) {
    for (const char* forma : {"10,5", "10.5", "1.000,5"}) {
      SCOPED_TRACE(std::string(c.rede) + " " + c.chave + " = " + forma);
      const auto r = respostaDaRede(c.rede);
      const QString linha = QString::fromLatin1(c.chave) + QStringLiteral(" = ") + QString::fromLatin1(forma);
      QStringList linhas = QString::fromLatin1(c.contexto).split(u'|', Qt::SkipEmptyParts);
      r->Conteudo.DefineLinhas(linhas << linha);
      r->LerConteudo();
      const bool recusa = !c.decimal || QLatin1String(forma) == QLatin1String("1.000,5");
      EXPECT_EQ(r->CamposNaoNumericos, recusa ? QStringList{linha} : QStringList{});
      if (c.campo) EXPECT_EQ(r.get()->*c.campo, recusa ? Currency() : Currency(10.5));
      if (recusa) {
        EXPECT_TRUE(r->Recusada());
        EXPECT_TRUE(r->TextoRecusa().contains(linha)) << r->TextoRecusa().toStdString();
      }
    }
  }
}

// A count the answer gives of its receipt lines or instalments drives the reading
// of what follows: beyond the lines the answer holds (or 99 instalments), below 0,
// or beyond an int, it refuses the answer with the field and its bounds named, and
// nothing is read from it (no receipt line, no instalment), at once. A whole-number
// field beyond an int is never read as what is left of it either.
TEST(TefResposta, ContagemForaDoQueARespostaTrazRecusa) {
  const QStringList comprovante{"009-000 = 0", "029-001 = \"A\"", "029-002 = \"B\"", "999-999 = 0"};
  const struct {
    const char* rede;
    const char* linhas;   // "|" between them
    const char* recusa;   // the field named, up to its bounds; empty: it stands
  } casos[] = {
      {"txt", "028-000 = 2", ""},
      {"txt", "028-000 = 5", ""},
      {"txt", "028-000 = 2147483647", "028-000 = 2147483647 (de 0 a 5)"},
      {"txt", "028-000 = 4294967298", "028-000 = 4294967298 (de 0 a 5)"},
      {"txt", "028-000 = 6", "028-000 = 6 (de 0 a 5)"},
      {"txt", "028-000 = -1", "028-000 = -1 (de 0 a 5)"},
      {"txt", "018-000 = 2147483647|019-001 = 01012030", "018-000 = 2147483647 (de 0 a 99)"},
      {"txt", "018-000 = 100|019-001 = 01012030", "018-000 = 100 (de 0 a 99)"},
      {"txt", "018-000 = 99|019-001 = 01012030", ""},
      {"txt", "001-000 = 4294967298", "001-000 = 4294967298 (de -2147483648 a 2147483647)"},
      {"txt", "011-000 = 4294967306", "011-000 = 4294967306 (de -2147483648 a 2147483647)"},
      {"paygo", "737-000 = 1|712-000 = 2147483647|713-001 = A", "712-000 = 2147483647 (de 0 a 7)"},
      {"paygo", "737-000 = 2|714-000 = -1|715-001 = A", "714-000 = -1 (de 0 a 7)"},
      {"paygo", "737-000 = 3|714-000 = 4294967298", "714-000 = 4294967298 (de 0 a 6)"},
      {"paygo", "737-000 = 3|714-000 = 1|715-001 = A|712-000 = 1|713-001 = B", ""},
      {"paygoweb", "000-000 = 0|060-000 = 2147483647", "060-000 = 2147483647 (de 0 a 99)"},
      {"paygoweb", "000-000 = 0|060-000 = 12", ""},
      {"sitef", "133-000 = 1|505-000 = 2147483647", "505-000 = 2147483647 (de 0 a 99)"},
      {"sitef", "133-000 = 1|511-000 = -3", "511-000 = -3 (de 0 a 99)"},
      {"dtef", "505-000 = 2147483647|142-001 = 100", "505-000 = 2147483647 (de 0 a 99)"},
      {"banese", "505-000 = 4294967298", "505-000 = 4294967298 (de 0 a 99)"},
      {"vespague", "transacao_parcela = 4294967298", "transacao_parcela = 4294967298 (de 0 a 99)"},
      {"vespague", "transacao_parcela = 2147483647", "transacao_parcela = 2147483647 (de 0 a 99)"},
      {"vespague", "transacao_parcela = -5", "transacao_parcela = -5 (de 0 a 99)"},
      {"vespague", "transacao_parcela = 12", ""},
      // The adjustment of a sale's amount goes either way, a top-up's amount never below 0.
      {"vespague", "transacao_valor_ajuste = -1,50", ""},
      {"dtef", "126-000 = -20", "126-000 = -20 (de 0 a 9999999999999)"},
      {"dtef", "126-000 = 20,00", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.rede) + " " + c.linhas);
    const QString rede = QString::fromLatin1(c.rede);
    const auto r = respostaDaRede(c.rede);
    QStringList linhas = QString::fromLatin1(c.linhas).split(u'|');
    if (rede == u"txt" || rede == u"paygo") linhas += comprovante;
    r->Conteudo.DefineLinhas(linhas);
    r->LerConteudo();
    const QString recusa = QString::fromLatin1(c.recusa);
    EXPECT_EQ(r->CamposForaDoLimite, recusa.isEmpty() ? QStringList{} : QStringList{recusa});
    EXPECT_TRUE(r->CamposNaoNumericos.isEmpty());
    EXPECT_EQ(r->Recusada(), !recusa.isEmpty());
    if (rede != u"banese") EXPECT_EQ(r->TransacaoAprovada(), recusa.isEmpty());
    if (recusa.isEmpty()) continue;
    EXPECT_EQ(r->TextoRecusa(), QStringLiteral("Resposta do TEF recusada: número fora do que o campo pode ter [") +
                                    recusa + QLatin1Char(']'));
    EXPECT_TRUE(r->ComprovanteVia1.isEmpty()) << r->ComprovanteVia1.join(u'|').toStdString();
    EXPECT_TRUE(r->Parcelas.empty()) << r->Parcelas.size();
    if (recusa.startsWith(u"028")) {
      EXPECT_EQ(r->QuantidadeLinhas, 0);
      EXPECT_FALSE(r->Confirmar);
    }
  }
  // The counts that stand read their lines.
  auto ok = respostaDe(QStringList{"028-000 = 2"} + comprovante);
  EXPECT_EQ(ok.ComprovanteVia1, QStringList({"A", "B"}));
  auto parcelas = respostaDe({"009-000 = 0", "018-000 = 99", "019-001 = 01012030"});
  EXPECT_EQ(parcelas.Parcelas.size(), 99u);
}

TEST(TefPayGo, ViasCapacidadesETabelaDeRedes) {
  TKvTEFDRespPayGo r;
  r.Conteudo.DefineLinhas({"009-000 = 0", "012-000 = 123", "737-000 = 1", "712-000 = 3", "713-001 = \"A\"",
                           "713-002 = \"B\"", "713-003 = \"C\"", "739-000 = 44"});
  r.LerConteudo();
  EXPECT_EQ(r.ComprovanteVia1, QStringList({"A", "B", "C"}));
  EXPECT_TRUE(r.ComprovanteVia2.isEmpty());
  EXPECT_EQ(r.QuantidadeLinhas, 3);
  EXPECT_EQ(r.NFCeSAT.CNPJCredenciadora, QStringLiteral("01.027.058/0001-91"));
  EXPECT_EQ(r.NFCeSAT.CodigoCredenciadora, QStringLiteral("012"));
  EXPECT_EQ(r.NFCeSAT.AutorizacaoCartao, QStringLiteral("123"));

  // Reduced customer copy asked, none given: the full one.
  TKvTEFDRespPayGo reduzida;
  reduzida.ViaClienteReduzida = true;
  reduzida.Conteudo.DefineLinhas({"710-000 = 0", "712-000 = 1", "713-001 = CHEIA"});
  reduzida.LerConteudo();
  EXPECT_EQ(reduzida.ComprovanteVia1, QStringList({"CHEIA"}));

  TKvTEFPayGoTabelaRedes t{QString()};
  ASSERT_TRUE(t.Carregar());
  EXPECT_EQ(t.Redes.size(), 86u);
  EXPECT_EQ(t.BuscarPorCodigo(18)->CNPJ, QStringLiteral("12.815.827 /0001-32"));
  EXPECT_EQ(t.BuscarPorCodigo(90)->CNPJ, QStringLiteral("24.734.420/0001-60 "));
  EXPECT_EQ(t.BuscarPorCodigo(4)->Cod_SATCFe, 999);
  EXPECT_EQ(t.BuscarPorNome(QStringLiteral("  cielo ")), t.BuscarPorCodigo(44));
  EXPECT_EQ(t.BuscarPorNome(QStringLiteral("VISANET")), nullptr);

  QTemporaryDir d;
  QFile f(d.filePath(QStringLiteral("RedesPayGo.txt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#comentario\r\nxx|RUIM||1|\r\n7|\"UMA|REDE\"|WEB|33|11.111.111/0001-11\r\n");
  f.close();
  TKvTEFPayGoTabelaRedes arquivo(f.fileName());
  ASSERT_TRUE(arquivo.Carregar());
  ASSERT_EQ(arquivo.Redes.size(), 1u);
  EXPECT_EQ(arquivo.Redes[0].NomePayGo_IP, QStringLiteral("UMA|REDE"));
  EXPECT_TRUE(arquivo.Recusa.isEmpty());

  // A file larger than a gateway's file may be is not read: the carried table
  // stands in, and the log says why.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("7|GRANDE|WEB|33|\r\n");
  f.write(QByteArray(kvtef::LimiteArquivoTef, '#'));
  f.close();
  TKvTEFPayGoTabelaRedes grande(f.fileName());
  ASSERT_TRUE(grande.Carregar());
  EXPECT_EQ(grande.Redes.size(), 86u);
  EXPECT_EQ(grande.BuscarPorNome(QStringLiteral("GRANDE")), nullptr);
  EXPECT_TRUE(grande.Recusa.contains(QStringLiteral("não foi lido"))) << grande.Recusa.toStdString();
}

}  // namespace
