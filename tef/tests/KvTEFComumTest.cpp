#include <gtest/gtest.h>

#include <QTemporaryDir>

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
  TKvTEFResp r;
  for (const char* t : {"1,50", "150", " 1.50 "}) EXPECT_EQ(CentavosTef(r.CampoMoeda(QLatin1String(t), 3, 0)), 150) << t;
  EXPECT_TRUE(r.CamposNaoNumericos.isEmpty());
  EXPECT_EQ(CentavosTef(r.CampoMoeda(QStringLiteral("abc"), 3, 0)), 0);
  EXPECT_EQ(r.CamposNaoNumericos, QStringList{QStringLiteral("003-000 = abc")});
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

TKvTEFDRespTXT respostaDe(const QStringList& linhas) {
  TKvTEFDRespTXT r;
  r.Conteudo.DefineLinhas(linhas);
  r.LerConteudo();
  return r;
}

TEST(TefResposta, ViasDoComprovanteStatusEParcelas) {
  auto r = respostaDe({"000-000 = CRT", "003-000 = 1,50", "009-000 = 00", "011-000 = 11", "018-000 = 2",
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
    const auto r = respostaDe({"000-000 = CRT", "003-000 = 1,50", "009-000 = 0", QString::fromLatin1(c.linha)});
    const bool recusada = *c.recusado != 0;
    EXPECT_EQ(r.TransacaoAprovada(), !recusada);
    EXPECT_EQ(r.CamposNaoNumericos, recusada ? QStringList{QString::fromLatin1(c.recusado)} : QStringList{});
    EXPECT_EQ(r.TextoCamposNaoNumericos().contains(QString::fromLatin1(c.recusado)), true);
    EXPECT_EQ(r.TextoCamposNaoNumericos().isEmpty(), !recusada);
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

// The amounts of a PayGo Web answer are in the money form, cents with or without
// "," and "."; only what is no number refuses it. The PayGo network code is a
// text, looked up only when it is a number.
TEST(TefResposta, ValoresEmCentavosECodigoDaRedeComoTexto) {
  const struct {
    const char* valor;
    double lido;
    bool aprovada;
  } casos[] = {{"1050", 10.5, true}, {"10,50", 10.5, true}, {"1.050", 10.5, true},
               {"", 0, true},        {"10A", 0, false},     {"10 50", 0, false}};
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
      {"txt", "003-000 = 10,50", "", 10.5},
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
}

}  // namespace
