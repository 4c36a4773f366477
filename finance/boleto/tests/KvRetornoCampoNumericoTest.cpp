// Every return reader against a numeric field that holds no number: the occurrence
// code "AB" of a title, letters in another numeric field the reader takes (a date,
// the collecting bank, the document kind, the payer's kind) and a sign at the head of
// its own number refuse that title's line, naming the line and the field, and leave
// every other title as the whole file reads it; never read as 0, as the field's
// default or as the digits left. A bank whose code table has "AB" reads it as its
// code. Beside them: a line's numbers read field by field, a wallet or the beneficiary's
// branch with a sign, and codes and reasons with a sign described as the text they
// are. The files are each bank's return written by its python3 reference.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <tuple>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/KvRegistroCnab.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

struct Leitor {
  TKvTipoCobranca tipo;
  const char* modulo;  // boleto_ref.py <modulo> (empty: Unicred RS, the script's own)
  const char* dados;   // dados/<dados>.json
  const char* layout;
  int ocorrencia;  // where the title's occurrence code stands (2 positions)
  // Another numeric field the reader takes: in the title's detail or segment T ('T'),
  // in its segment U ('U'), or none (0).
  char segmento = 0;
  int de = 0, tamanho = 0;
  bool abEhCodigo = false;        // "AB" is a code of the bank's table
  bool recusaOArquivo = false;    // an occurrence code that is no number refuses the whole file
  const char* campo = "o campo";  // how the refusal names the other field
};

void PrintTo(const Leitor& L, std::ostream* Saida) {
  *Saida << (*L.modulo ? L.modulo : "unicred_rs") << ' ' << L.layout;
}

struct Lido {
  QString Mensagem;
  QStringList Recusas;  // each title's refusal, in order
  QStringList Codigos;  // each title's occurrence code as read
  QStringList Nossos;   // each title's own number
};

Lido le(const Leitor& L, const QJsonObject& D, const QStringList& Linhas) {
  TKvBoleto b;
  CarregaCompleto(b, L.tipo, D, false);
  Lido r;
  r.Mensagem = MensagemDoRetorno(b, Linhas);
  for (int i = 0; i < b.ListadeBoletos.Count(); ++i) {
    r.Recusas << b.ListadeBoletos[i]->RecusaLeitura;
    r.Codigos << b.ListadeBoletos[i]->OcorrenciaOriginal.CodigoLido;
    r.Nossos << b.ListadeBoletos[i]->NossoNumero();
  }
  return r;
}

// The line's numbers field by field: digits (blanks around them allowed) read, a blank
// field gives the default, anything else refuses the line (noted, the default
// answered) or, for a strict field, the whole file.
TEST(LinhaRetorno, CampoQueNaoENumero) {
  struct Recusas : TRecusasRetorno {
    void RecusaLinha(int Linha, const QString& Motivo) override {
      Notadas << QStringLiteral("%1: %2").arg(Linha).arg(Motivo);
    }
    QStringList Notadas;
  };
  struct Caso {
    const char* campo;
    qint64 lido;  // what the field reads as, -9 being the default given
    bool recusa;
  };
  const Caso casos[] = {{"0042", 42, false}, {"  42", 42, false}, {"42  ", 42, false}, {"0000", 0, false},
                        {"    ", -9, false}, {"AB  ", -9, true},  {"   X", -9, true},  {"+042", -9, true},
                        {"-042", -9, true},  {"4 2 ", -9, true},  {"1O24", -9, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo);
    Recusas r;
    const TLinhaRetorno l(QStringLiteral("1xx") + QLatin1String(c.campo) + QStringLiteral("yy"),
                          ArquivoRetorno(QStringLiteral("r.ret"), &r), 7);
    EXPECT_EQ(l.Inteiro(4, 4, -9), c.lido);
    EXPECT_EQ(r.Notadas, c.recusa ? QStringList{QStringLiteral("7: posições 4 a 7: o campo \"%1\" não é um número")
                                                    .arg(QLatin1String(c.campo))}
                                  : QStringList());
    const bool branco = QLatin1String(c.campo).trimmed().isEmpty();
    const QString estrito = MensagemDe([&] { EXPECT_EQ(l.InteiroEstrito(4, 4, QStringLiteral("o motivo")), c.lido); });
    EXPECT_EQ(estrito, c.recusa || branco
                           ? QStringLiteral(
                                 "Arquivo de retorno r.ret, linha 7, posições 4 a 7: o motivo não é um número: \"%1\"")
                                 .arg(QLatin1String(c.campo))
                           : QString());
  }
}

// The return the reference writes for the data in the layout (Modulo empty: the
// script's own, Unicred RS), and the titles it says the file holds.
struct Retorno {
  QStringList Linhas;
  QJsonArray Titulos;
};
Retorno retornoDe(const char* Modulo, const QJsonObject& D, const char* Layout) {
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("retorno.ret"));
  QStringList argumentos{QStringLiteral("retorno"), QLatin1String(Layout), arquivo,
                         GravaJson(pasta, QStringLiteral("d.json"), D)};
  if (*Modulo) argumentos.prepend(QLatin1String(Modulo));
  int codigo = 0;
  const QByteArray saida = Referencia(argumentos, {}, &codigo);
  EXPECT_EQ(codigo, 0) << saida.toStdString();
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return {LinhasDe(f.readAll()), QJsonDocument::fromJson(saida).array()};
}

// The wallet of a title with a sign where its first zero stands ("+21" for 021) is
// no wallet: the title's line is refused, never read as wallet 21.
TEST(CampoNumericoRetorno, CarteiraComSinalRecusaALinha) {
  const QJsonObject d = Dados(QStringLiteral("unicred"));
  for (const auto& [layout, linha, de] : {std::tuple{"400", 1, 22}, std::tuple{"240", 2, 39}}) {
    SCOPED_TRACE(layout);
    QStringList linhas = retornoDe("", d, layout).Linhas;
    ASSERT_GT(linhas.size(), linha);
    ASSERT_EQ(linhas[linha].mid(de - 1, 3), QStringLiteral("021"));
    linhas[linha][de - 1] = u'+';
    TKvBoleto b;
    CarregaCompleto(b, cobUnicredRS, d, false);
    ASSERT_EQ(MensagemDoRetorno(b, linhas), QString());
    ASSERT_GT(b.ListadeBoletos.Count(), 1);
    EXPECT_EQ(b.ListadeBoletos[0]->RecusaLeitura,
              QStringLiteral("linha %1, a carteira \"+21\" não é um número").arg(linha + 1));
    EXPECT_EQ(b.ListadeBoletos[1]->RecusaLeitura, QString());
  }
}

// A code read with a sign ("+6", "+5") is described as the text it is, never as the
// code of its digits: the occurrence a refused line shows, the reasons a bank keeps
// as text.
TEST(CampoNumericoRetorno, CodigoComSinalNaoEDescritoComoONumero) {
  struct Caso {
    TKvTipoCobranca banco;
    TKvLayoutRemessa layout;
  };
  const Caso ocorrencias[] = {{cobHSBC, c400},      {cobBancoABCBrasil, c240}, {cobBradesco, c400},
                              {cobSantander, c240}, {cobBancoDoBrasil, c400},  {cobSicred, c400},
                              {cobBanrisul, c240},  {cobCrediSIS, c400}};
  for (const Caso& c : ocorrencias) {
    TKvBoleto b;
    b.Banco().SetTipoCobranca(c.banco);
    b.LayoutRemessa = c.layout;
    SCOPED_TRACE(b.Banco().BancoClass().Nome.toStdString());
    EXPECT_EQ(b.Banco().BancoClass().DescricaoCodigoLido(QStringLiteral("+6")),
              QStringLiteral("+6 - Ocorrência sem descrição"));
    EXPECT_NE(b.Banco().BancoClass().DescricaoCodigoLido(QStringLiteral("06")),
              QStringLiteral("06 - Ocorrência sem descrição"));
  }
  const Caso motivos[] = {{cobBanrisul, c400}, {cobSicred, c400}, {cobSicred, c240}, {cobBancoCresolSCRS, c400}};
  for (const Caso& c : motivos) {
    TKvBoleto b;
    b.Banco().SetTipoCobranca(c.banco);
    b.LayoutRemessa = c.layout;
    SCOPED_TRACE(b.Banco().BancoClass().Nome.toStdString());
    TKvBancoClass& banco = b.Banco().BancoClass();
    for (const TKvTipoOcorrencia tipo : {toRetornoRegistroRecusado, toRetornoLiquidado, toRetornoBaixado}) {
      const QString numero = banco.CodMotivoRejeicaoTextoToDescricao(tipo, QStringLiteral("01"));
      const QString sinal = banco.CodMotivoRejeicaoTextoToDescricao(tipo, QStringLiteral("+1"));
      if (!numero.isEmpty()) EXPECT_NE(sinal, numero) << int(tipo);
    }
  }
}

// A reason the reader keeps as text when it is no number (Pine's CNAB 400, the base's
// CNAB 240) given with a sign ("+5", "-1") is kept as read with the text of a reason
// the table lacks, never described as reason 5 nor dropped as a number below 1.
TEST(CampoNumericoRetorno, MotivoComSinalFicaComoTexto) {
  // The reader, its title (by order) with a reason and where that reason stands.
  const std::tuple<Leitor, int, int> casos[] = {
      {Leitor{cobBancoPine, "pine", "pine", "400", 109}, 10, 378},
      {Leitor{cobUnicredRS, "", "unicred", "240", 16}, 2, 214},
  };
  for (const auto& [leitor, titulo, de] : casos) {
    const QJsonObject d = Dados(QLatin1String(leitor.dados));
    const QStringList original = retornoDe(leitor.modulo, d, leitor.layout).Linhas;
    QList<int> dosTitulos;
    for (int i = 1; i < original.size() - 1; ++i)
      if (QLatin1String(leitor.layout) == u"240" ? original[i].mid(13, 1) == u"T" : original[i].startsWith(u'1'))
        dosTitulos << i;
    ASSERT_GT(dosTitulos.size(), titulo);
    for (const QString motivo : {QStringLiteral("+5"), QStringLiteral("-1")}) {
      SCOPED_TRACE(std::string(leitor.dados) + ' ' + motivo.toStdString());
      QStringList linhas = original;
      ASSERT_NE(linhas[dosTitulos[titulo]].mid(de - 1, 2), QStringLiteral("  "));
      linhas[dosTitulos[titulo]].replace(de - 1, 2, motivo);
      TKvBoleto b;
      CarregaCompleto(b, leitor.tipo, d, false);
      ASSERT_EQ(MensagemDoRetorno(b, linhas), QString());
      const TKvTitulo& t = *b.ListadeBoletos[titulo];
      const qsizetype i = t.MotivoRejeicaoComando.indexOf(motivo);
      ASSERT_GE(i, 0) << t.MotivoRejeicaoComando.join(u'|').toStdString();
      EXPECT_EQ(t.DescricaoMotivoRejeicaoComando.value(i), motivo + QStringLiteral(" - Outros Motivos"));
    }
  }
}

class CampoNumericoRetorno : public ::testing::TestWithParam<Leitor> {};

TEST_P(CampoNumericoRetorno, LetrasRecusamALinhaDoTitulo) {
  const Leitor leitor = GetParam();
  const bool cnab240 = QLatin1String(leitor.layout) == u"240";
  const QJsonObject d = Dados(QLatin1String(leitor.dados));
  const Retorno retorno = retornoDe(leitor.modulo, d, leitor.layout);
  const QStringList& original = retorno.Linhas;
  const QJsonArray& esperado = retorno.Titulos;

  // Each title's line: its segment T, or its CNAB 400 detail.
  QList<int> dosTitulos;
  for (int i = 1; i < original.size() - 1; ++i)
    if (cnab240 ? original[i].mid(7, 1) == u"3" && original[i].mid(13, 1) == u"T"
                : original[i].startsWith(u'1') || original[i].startsWith(u'7'))
      dosTitulos << i;
  const Lido inteiro = le(leitor, d, original);
  ASSERT_TRUE(inteiro.Mensagem.isEmpty()) << inteiro.Mensagem.toStdString();
  ASSERT_EQ(inteiro.Recusas.size(), dosTitulos.size());
  ASSERT_GE(dosTitulos.size(), 2);
  // A paid title after the first one (a refusal must not reach the title before it),
  // read whole in the file as it stands.
  int k = -1;
  for (int i = 1; i < esperado.size() && k < 0; ++i)
    if (esperado[i].toObject().value(u"pagamento").toBool() && inteiro.Recusas[i].isEmpty()) k = i;
  // A bank without a code table pays no code: any title after the first.
  if (k < 0 && inteiro.Recusas[1].isEmpty()) k = 1;
  ASSERT_GT(k, 0);

  struct Caso {
    int linha;  // 0-based
    int de, tamanho;
    QString texto;
    bool nosso = false;  // the title's own number
  };
  QList<Caso> casos{{dosTitulos[k], leitor.ocorrencia, 2, QStringLiteral("AB")}};
  if (leitor.segmento) {
    int linha = dosTitulos[k];
    if (leitor.segmento == 'U')
      while (++linha < original.size() - 1 && original[linha].mid(13, 1) != u"U") {
      }
    ASSERT_LT(linha, original.size() - 1);
    casos << Caso{linha, leitor.de, leitor.tamanho, QStringLiteral("ABCDEFGH").left(leitor.tamanho)};
    // A single letter among blanks is no number either.
    casos << Caso{linha, leitor.de, leitor.tamanho, QStringLiteral("X").rightJustified(leitor.tamanho)};
  }
  // A sign at the head of the title's own number ("-0001001"), where its line holds
  // that number once as the title reads it.
  const QString& detalhe = original[dosTitulos[k]];
  const qsizetype nosso = inteiro.Nossos[k].isEmpty() ? -1 : detalhe.indexOf(inteiro.Nossos[k]);
  if (nosso >= 0 && detalhe.indexOf(inteiro.Nossos[k], nosso + 1) < 0)
    casos << Caso{dosTitulos[k], int(nosso) + 1, 1, QStringLiteral("-"), true};
  for (const Caso& c : casos) {
    SCOPED_TRACE(QStringLiteral("linha %1, posições %2: \"%3\"").arg(c.linha + 1).arg(c.de).arg(c.texto).toStdString());
    QStringList linhas = original;
    linhas[c.linha].replace(c.de - 1, c.tamanho, c.texto);
    const Lido lido = le(leitor, d, linhas);
    if (leitor.recusaOArquivo && c.texto == u"AB") {
      EXPECT_TRUE(lido.Mensagem.contains(
          QStringLiteral("linha %1, posições %2 a %3: ").arg(c.linha + 1).arg(c.de).arg(c.de + 1)))
          << lido.Mensagem.toStdString();
      EXPECT_TRUE(lido.Mensagem.contains(u"\"AB\"")) << lido.Mensagem.toStdString();
      EXPECT_TRUE(lido.Recusas.isEmpty());
      continue;
    }
    ASSERT_TRUE(lido.Mensagem.isEmpty()) << lido.Mensagem.toStdString();
    ASSERT_EQ(lido.Recusas.size(), inteiro.Recusas.size());
    for (int i = 0; i < lido.Recusas.size(); ++i) {
      if (i == k) continue;
      EXPECT_EQ(lido.Recusas[i].toStdString(), inteiro.Recusas[i].toStdString()) << "título " << i + 1;
    }
    if (leitor.abEhCodigo && c.texto == u"AB") {
      EXPECT_TRUE(lido.Recusas[k].isEmpty()) << lido.Recusas[k].toStdString();
      EXPECT_EQ(lido.Codigos[k], QStringLiteral("AB"));
      continue;
    }
    if (c.nosso) {
      EXPECT_TRUE(lido.Recusas[k].startsWith(QStringLiteral("linha %1, o nosso número \"-").arg(c.linha + 1)) &&
                  lido.Recusas[k].endsWith(QStringLiteral("\" não é um número")))
          << lido.Recusas[k].toStdString();
      continue;
    }
    EXPECT_EQ(lido.Recusas[k].toStdString(),
              QStringLiteral("linha %1, posições %2 a %3: %4 \"%5\" não é um número")
                  .arg(c.linha + 1)
                  .arg(c.de)
                  .arg(c.de + c.tamanho - 1)
                  .arg(c.linha == dosTitulos[k] && c.de == leitor.ocorrencia ? "o campo" : leitor.campo, c.texto)
                  .toStdString());
  }
}

// The beneficiary's branch or code as the file names it, with a sign where its first
// zero stands ("+101" for branch 0101), is no branch of his: the file is refused, as
// it is with another number there.
TEST(CampoNumericoRetorno, CedenteComSinalRecusaOArquivo) {
  // The reader with the field, the field's line (0-based) and what the refusal says.
  const std::tuple<Leitor, int, const char*> casos[] = {
      {Leitor{cobUnicredRS, "", "unicred", "400", 109, 'T', 26, 4}, 1, "Agencia: +101 \\ Conta: "},
      {Leitor{cobSicred, "sicredi", "sicredi", "240", 16, 'T', 54, 4}, 0,
       "Agencia: +710 \\ Conta: 12345 do arquivo não correspondem"},
      {Leitor{cobHSBC, "hsbc", "hsbc", "400", 109, 'T', 109, 11}, 0, "Cedente do arquivo inválido"},
  };
  for (const auto& [leitor, linha, mensagem] : casos) {
    SCOPED_TRACE(leitor.dados);
    const int de = leitor.de;
    const QJsonObject d = Dados(QLatin1String(leitor.dados));
    QStringList linhas = retornoDe(leitor.modulo, d, leitor.layout).Linhas;
    ASSERT_GT(linhas.size(), linha);
    TKvBoleto lido;
    CarregaCompleto(lido, leitor.tipo, d, false);
    ASSERT_EQ(MensagemDoRetorno(lido, linhas), QString());
    ASSERT_EQ(linhas[linha].at(de - 1), u'0');
    linhas[linha][de - 1] = u'+';
    TKvBoleto b;
    CarregaCompleto(b, leitor.tipo, d, false);
    const QString m = MensagemDoRetorno(b, linhas);
    EXPECT_TRUE(m.contains(QString::fromUtf8(mensagem))) << m.toStdString();
    EXPECT_EQ(b.ListadeBoletos.Count(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Leitores, CampoNumericoRetorno,
    ::testing::Values(
        // The base's own readers.
        Leitor{cobUnicredRS, "", "unicred", "400", 109, 'T', 166, 3}, Leitor{cobUnicredRS, "", "unicred", "240", 16},
        Leitor{cobBancoMercantil, "mercantil", "mercantil", "400", 109, 'T', 296, 6},
        Leitor{cobBancoAlfa, "alfa", "alfa", "400", 109},
        // The banks' own.
        Leitor{cobItau, "itau", "itau", "400", 109, 'T', 174, 2}, Leitor{cobItau, "itau", "itau", "240", 16},
        Leitor{cobSantander, "santander", "santander", "400", 109, 'T', 174, 2},
        Leitor{cobSantander, "santander", "santander", "240", 16},
        Leitor{cobBanrisul, "banrisul", "banrisul", "400", 109, 'T', 147, 6},
        Leitor{cobBanrisul, "banrisul", "banrisul", "240", 16, 0, 0, 0, true},
        Leitor{cobBancoDoBrasil, "brasil", "brasil", "400", 109, 'T', 176, 6},
        Leitor{cobBancoDoBrasil, "brasil", "brasil", "240", 16},
        Leitor{cobBancoDaAmazonia, "amazonia", "amazonia", "400", 109, 'T', 176, 6},
        Leitor{cobBancoDaAmazonia, "amazonia", "amazonia", "240", 16},
        Leitor{cobBancoDoBrasilSICOOB, "brasil_sicoob", "brasil_sicoob", "240", 16},
        Leitor{cobBradesco, "bradesco", "bradesco", "400", 109}, Leitor{cobBradesco, "bradesco", "bradesco", "240", 16},
        Leitor{cobBradescoSICOOB, "bradesco_sicoob", "bradesco_sicoob", "400", 109, 'T', 296, 6},
        Leitor{cobBicBanco, "bic", "bic", "400", 109}, Leitor{cobMoneyPlus, "moneyplus", "moneyplus", "400", 109},
        Leitor{cobMoneyPlus, "moneyplus", "moneyplus", "240", 16},
        Leitor{cobSicred, "sicredi", "sicredi", "400", 109, 'T', 111, 6},
        Leitor{cobSicred, "sicredi", "sicredi", "240", 16, 'T', 74, 8},
        Leitor{cobCaixaEconomica, "caixa", "caixa", "400", 109},
        Leitor{cobCaixaEconomica, "caixa", "caixa", "240", 16, 'T', 97, 3},
        // A date read from its day, month and the last two digits of its year.
        Leitor{cobCaixaEconomica, "caixa", "caixa", "240", 16, 'T', 74, 8, false, false, "a data"},
        Leitor{cobBanese, "banese", "banese", "240", 16, 'T', 74, 8, false, false, "a data"},
        Leitor{cobBancoob, "sicoob", "sicoob", "240", 16, 'T', 74, 8, false, false, "a data"},
        Leitor{cobCaixaSicob, "caixa_sicob", "caixa_sicob", "400", 109},
        Leitor{cobCaixaSicob, "caixa_sicob", "caixa_sicob", "240", 16, 'U', 138, 8},
        Leitor{cobBancoob, "sicoob", "sicoob", "400", 109, 'T', 176, 6},
        Leitor{cobBancoob, "sicoob", "sicoob", "240", 16, 'U', 138, 6},
        Leitor{cobHSBC, "hsbc", "hsbc", "400", 109, 0, 0, 0, false, true},
        Leitor{cobHSBC, "hsbc", "hsbc", "240", 16, 'T', 97, 3},
        Leitor{cobBanese, "banese", "banese", "400", 109, 'T', 174, 2},
        Leitor{cobBanese, "banese", "banese", "240", 16, 'T', 97, 3},
        Leitor{cobBanestes, "banestes", "banestes", "400", 109}, Leitor{cobBanestes, "banestes", "banestes", "240", 16},
        Leitor{cobBancoSafra, "safra", "safra", "400", 109},
        Leitor{cobBancoSafra, "safra", "safra", "240", 16, 'T', 74, 8},
        Leitor{cobSafraBradesco, "safra_bradesco", "safra_bradesco", "400", 109, 'T', 296, 6},
        Leitor{cobBancoCECRED, "cecred", "cecred", "400", 109, 'T', 176, 6},
        Leitor{cobBancoCECRED, "cecred", "cecred", "240", 16},
        Leitor{cobCrediSIS, "credisis", "credisis", "400", 109, 'T', 176, 6},
        Leitor{cobCrediSIS, "credisis", "credisis", "240", 16},
        Leitor{cobBancoCresolSCRS, "cresol_scrs", "cresol_scrs", "400", 109, 'T', 111, 6},
        Leitor{cobBancoCresol, "cresol", "cresol", "400", 109}, Leitor{cobBancoCresol, "cresol", "cresol", "240", 16},
        Leitor{cobBancoC6, "c6", "c6", "400", 109}, Leitor{cobBancoC6, "c6", "c6", "240", 16},
        Leitor{cobBancoSofisaSantander, "sofisa", "sofisa", "400", 109, 'T', 174, 2},
        Leitor{cobBancoSofisaSantander, "sofisa", "sofisa", "240", 16},
        Leitor{cobUnicredES, "unicred_es", "unicred_es", "400", 109, 'T', 166, 3},
        Leitor{cobUnicredES, "unicred_es", "unicred_es", "240", 16},
        Leitor{cobUnicredSC, "unicred_sc", "unicred_sc", "400", 109},
        Leitor{cobUnicredSC, "unicred_sc", "unicred_sc", "240", 16},
        Leitor{cobUniprime, "uniprime", "uniprime", "400", 109}, Leitor{cobUniprime, "uniprime", "uniprime", "240", 16},
        Leitor{cobUniprimeNortePR, "uniprime_norte", "uniprime_norte", "400", 109},
        Leitor{cobBancoABCBrasil, "abc", "abc", "240", 16},
        Leitor{cobBancoDoNordeste, "nordeste", "nordeste", "400", 109, 'T', 296, 6},
        Leitor{cobBancoPine, "pine", "pine", "400", 109, 'T', 174, 2},
        Leitor{cobBancoPineBradesco, "pine_bradesco", "pine_bradesco", "400", 109, 'T', 174, 2},
        Leitor{cobBancoRendimento, "rendimento", "rendimento", "400", 109, 'T', 296, 6},
        Leitor{cobDaycoval, "daycoval", "daycoval", "400", 109}, Leitor{cobBRB, "brb", "brb", "400", 109, 'T', 149, 8},
        Leitor{cobBS2, "bs2", "bs2", "400", 110, 'T', 146, 8},
        Leitor{cobBancoInter, "inter", "inter", "400", 90, 'T', 119, 6}),
    [](const ::testing::TestParamInfo<Leitor>& i) {
      return std::string(*i.param.modulo ? i.param.modulo : "unicred_rs") + "_" + i.param.layout +
             (i.param.segmento ? "_" + std::to_string(i.param.de) : std::string());
    });

}  // namespace
