// The beneficiary of a CNAB 240 return beyond its file header, for every bank that
// reads one: a lot whose header names another beneficiary than the header its reader
// took (a second lot glued under the file's one header) refuses its titles and is
// named, a lot of the file's own beneficiary reads as before; a segment T naming
// another branch or account than the beneficiary's refuses its title alone. The files
// are each bank's return written by its python3 reference.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

struct Banco240 {
  const char* modulo;  // boleto_ref.py <modulo> (empty: Unicred RS, the script's own)
  TKvTipoCobranca tipo;
  // A field naming the beneficiary in the lot header, and where the header its
  // reader takes it from has it (0: the first lot header, at the same place).
  int deLote, tamanhoLote, deFonte, tamanhoFonte;
  // Where a segment T names the branch and the account (0: the layout has it not).
  int deAgencia, larguraAgencia, deConta, larguraConta;
};

void PrintTo(const Banco240& B, std::ostream* Saida) { *Saida << (*B.modulo ? B.modulo : "unicred_rs"); }

QStringList linhasDaReferencia(const Banco240& B, const QJsonObject& D) {
  if (*B.modulo) return RetornoDaReferencia(QLatin1String(B.modulo), D, "240");
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("retorno.ret"));
  Referencia({QStringLiteral("retorno"), QStringLiteral("240"), arquivo, GravaJson(pasta, QStringLiteral("d.json"), D)});
  QFile f(arquivo);
  f.open(QIODevice::ReadOnly);
  return LinhasDe(f.readAll());
}

// The field's text written over the line at De (1-based), at its width.
QString escreve(QString Linha, int De, int Largura, const QString& Texto) {
  return Linha.replace(De - 1, Largura, Texto.rightJustified(Largura, u'0').right(Largura));
}

// Another number of the same width: every digit one more.
QString outroNumero(QString Texto) {
  for (QChar& c : Texto)
    if (c.isDigit()) c = QChar(u'0' + (c.unicode() - u'0' + 1) % 10);
  return Texto;
}

// What reading the lines with the bank's beneficiary set gives: the message (empty
// when read), the refused lines and each title's refusal.
struct Leitura {
  QString Mensagem;
  QMap<int, QString> Linhas;
  QStringList Titulos;
};
Leitura le(const Banco240& B, const QJsonObject& D, const QStringList& Linhas) {
  TKvBoleto b;
  CarregaCompleto(b, B.tipo, D, false);
  Leitura r;
  r.Mensagem = MensagemDoRetorno(b, Linhas);
  for (const TKvBoleto::LinhaRecusada& l : b.LinhasRecusadas) r.Linhas.insert(l.Linha, l.Motivo);
  for (int i = 0; i < b.ListadeBoletos.Count(); ++i) r.Titulos << b.ListadeBoletos[i]->RecusaLeitura;
  return r;
}

class Retorno240 : public ::testing::TestWithParam<Banco240> {};

TEST_P(Retorno240, LoteDeOutroBeneficiarioRecusadoENomeado) {
  const Banco240 banco = GetParam();
  const QJsonObject d = Dados(QLatin1String(*banco.modulo ? banco.modulo : "unicred"));
  const QStringList original = linhasDaReferencia(banco, d);
  QList<int> segmentosT;
  int trailerLote = -1;
  for (int i = 1; i < original.size() - 1; ++i) {
    if (original[i].mid(7, 1) == u"3" && original[i].mid(13, 1) == u"T") segmentosT << i;
    if (original[i].mid(7, 1) == u"5") trailerLote = i;
  }
  ASSERT_GE(segmentosT.size(), 2);
  ASSERT_GT(trailerLote, 0);
  ASSERT_EQ(original[1].mid(7, 1), u"1");
  // The file as the reference writes it (some hold a lone segment U, or a reason that
  // is no number, of their own cases): what it refuses stays refused, nothing more.
  const Leitura inteira = le(banco, d, original);
  ASSERT_TRUE(inteira.Mensagem.isEmpty()) << inteira.Mensagem.toStdString();
  const int titulos = int(inteira.Titulos.size());
  ASSERT_EQ(titulos, segmentosT.size());

  // The beneficiary as the header the reader takes names it.
  const QString fonte = banco.deFonte > 0 ? original[0].mid(banco.deFonte - 1, banco.tamanhoFonte)
                                          : original[1].mid(banco.deLote - 1, banco.tamanhoLote);
  const QString nosso = fonte.trimmed();
  ASSERT_FALSE(QString(nosso).remove(u'0').isEmpty()) << "o header não nomeia o beneficiário";
  // The second half of the titles in a lot 0002 of its own under the file's header.
  const int corte = int(segmentosT.size()) / 2;
  auto comLote2 = [&](const QString& Beneficiario) {
    QStringList l = original;
    for (int i = segmentosT[corte]; i < l.size() - 1; ++i) l[i].replace(3, 4, QStringLiteral("0002"));
    QString header = escreve(original[1], banco.deLote, banco.tamanhoLote, Beneficiario);
    header.replace(3, 4, QStringLiteral("0002"));
    l.insert(segmentosT[corte], header);
    l.insert(segmentosT[corte], original[trailerLote]);
    return l;
  };
  const int linhaLote2 = segmentosT[corte] + 2;  // 1-based, after the inserted trailer
  QList<int> antes;  // the lines the whole file refuses, where the two lines inserted put them
  for (const int l : inteira.Linhas.keys()) antes << (l > segmentosT[corte] ? l + 2 : l);

  const Leitura mesmo = le(banco, d, comLote2(nosso));
  EXPECT_TRUE(mesmo.Mensagem.isEmpty()) << mesmo.Mensagem.toStdString();
  EXPECT_EQ(mesmo.Linhas.keys(), antes) << QStringList(mesmo.Linhas.values()).join('|').toStdString();
  EXPECT_EQ(mesmo.Titulos, inteira.Titulos);

  const Leitura outro = le(banco, d, comLote2(outroNumero(nosso)));
  ASSERT_TRUE(outro.Mensagem.isEmpty()) << outro.Mensagem.toStdString();
  QList<int> comLote = antes;
  comLote << linhaLote2;
  std::sort(comLote.begin(), comLote.end());
  ASSERT_EQ(outro.Linhas.keys(), comLote);
  EXPECT_TRUE(outro.Linhas.value(linhaLote2).contains(u"lote 0002")) << outro.Linhas.value(linhaLote2).toStdString();
  EXPECT_TRUE(outro.Linhas.value(linhaLote2).contains(outroNumero(nosso))) << outro.Linhas.value(linhaLote2).toStdString();
  ASSERT_EQ(outro.Titulos.size(), titulos);
  for (int k = 0; k < titulos; ++k) {
    SCOPED_TRACE(k);
    if (k < corte || !inteira.Titulos[k].isEmpty())
      EXPECT_EQ(outro.Titulos[k], inteira.Titulos[k]);
    else
      EXPECT_EQ(outro.Titulos[k], QStringLiteral("linha %1, que é o header do lote 0002, de outro beneficiário").arg(linhaLote2));
  }
}

TEST_P(Retorno240, SegmentoTDeOutraAgenciaOuContaRecusado) {
  const Banco240 banco = GetParam();
  const QJsonObject d = Dados(QLatin1String(*banco.modulo ? banco.modulo : "unicred"));
  const QJsonObject ced = d.value(u"cedente").toObject();
  const QStringList original = linhasDaReferencia(banco, d);
  int t0 = -1;
  for (int i = 1; i < original.size() - 1 && t0 < 0; ++i)
    if (original[i].mid(7, 1) == u"3" && original[i].mid(13, 1) == u"T") t0 = i;
  ASSERT_GT(t0, 0);
  struct Campo {
    const char* nome;
    int de, largura;
    QString nosso;
  };
  const QList<Campo> campos{{"agência", banco.deAgencia, banco.larguraAgencia, SoDigitos(ced.value(u"agencia").toString())},
                            {"conta", banco.deConta, banco.larguraConta, SoDigitos(ced.value(u"conta").toString())}};
  const Leitura inteira = le(banco, d, original);
  const QList<int> antes = inteira.Linhas.keys();
  ASSERT_TRUE(inteira.Titulos[0].isEmpty()) << inteira.Titulos[0].toStdString();
  for (const Campo& c : campos) {
    // A beneficiary without the field (a branch of zeros) has nothing to compare.
    if (c.largura == 0 || QString(c.nosso).remove(u'0').isEmpty()) continue;
    SCOPED_TRACE(c.nome);
    QStringList l = original;
    l[t0] = escreve(original[t0], c.de, c.largura, c.nosso);
    const Leitura mesmo = le(banco, d, l);
    EXPECT_TRUE(mesmo.Mensagem.isEmpty()) << mesmo.Mensagem.toStdString();
    EXPECT_EQ(mesmo.Linhas.keys(), antes);
    ASSERT_FALSE(mesmo.Titulos.isEmpty());
    EXPECT_TRUE(mesmo.Titulos[0].isEmpty()) << mesmo.Titulos[0].toStdString();

    const QString outro = outroNumero(c.nosso);
    l[t0] = escreve(original[t0], c.de, c.largura, outro);
    const Leitura r = le(banco, d, l);
    ASSERT_TRUE(r.Mensagem.isEmpty()) << r.Mensagem.toStdString();
    QList<int> comT = antes;
    comT << t0 + 1;
    std::sort(comT.begin(), comT.end());
    ASSERT_EQ(r.Linhas.keys(), comT);
    const QString esperado = QStringLiteral("é um segmento T da %1 \"%2\"")
                                 .arg(QString::fromUtf8(c.nome), outro.rightJustified(c.largura, u'0'));
    EXPECT_TRUE(r.Linhas.value(t0 + 1).startsWith(esperado)) << r.Linhas.value(t0 + 1).toStdString();
    ASSERT_FALSE(r.Titulos.isEmpty());
    EXPECT_TRUE(r.Titulos[0].startsWith(QStringLiteral("linha %1, que ").arg(t0 + 1) + esperado))
        << r.Titulos[0].toStdString();
    EXPECT_EQ(r.Titulos.mid(1), inteira.Titulos.mid(1));
  }
}

// The lot header's field (FEBRABAN's place: one position after the file header's) and
// the segment T's branch and account (18-22 and 24-35, Santander's 18-21 and 23-31;
// Caixa's T has the beneficiary's code where others have the account).
INSTANTIATE_TEST_SUITE_P(
    Bancos, Retorno240,
    ::testing::Values(Banco240{"sicredi", cobSicred, 34, 5, 33, 5, 18, 5, 24, 12},
                      Banco240{"bradesco", cobBradesco, 60, 12, 59, 12, 18, 5, 24, 12},
                      Banco240{"itau", cobItau, 60, 12, 59, 12, 18, 5, 24, 12},
                      Banco240{"c6", cobBancoC6, 60, 12, 59, 12, 18, 5, 24, 12},
                      Banco240{"sofisa", cobBancoSofisaSantander, 60, 12, 59, 12, 18, 5, 24, 12},
                      Banco240{"moneyplus", cobMoneyPlus, 60, 12, 59, 12, 18, 5, 24, 12},
                      Banco240{"cresol", cobBancoCresol, 60, 12, 59, 12, 18, 5, 24, 12},
                      Banco240{"", cobUnicredRS, 60, 14, 59, 14, 18, 5, 24, 12},
                      Banco240{"unicred_es", cobUnicredES, 60, 14, 59, 14, 18, 5, 24, 12},
                      Banco240{"unicred_sc", cobUnicredSC, 60, 14, 59, 14, 18, 5, 24, 12},
                      Banco240{"brasil", cobBancoDoBrasil, 34, 9, 33, 9, 18, 5, 24, 12},
                      Banco240{"amazonia", cobBancoDaAmazonia, 60, 12, 59, 12, 18, 5, 24, 12},
                      Banco240{"abc", cobBancoABCBrasil, 34, 20, 33, 20, 18, 5, 24, 12},
                      Banco240{"uniprime", cobUniprime, 34, 20, 33, 20, 18, 5, 24, 12},
                      Banco240{"safra", cobBancoSafra, 34, 9, 33, 9, 18, 5, 24, 12},
                      Banco240{"credisis", cobCrediSIS, 60, 12, 59, 12, 18, 5, 24, 12},
                      Banco240{"cecred", cobBancoCECRED, 61, 11, 60, 11, 18, 5, 24, 12},
                      Banco240{"banestes", cobBanestes, 60, 12, 59, 12, 18, 5, 24, 12},
                      Banco240{"banese", cobBanese, 60, 12, 59, 12, 18, 5, 24, 12},
                      Banco240{"hsbc", cobHSBC, 60, 12, 59, 12, 18, 5, 24, 12},
                      Banco240{"sicoob", cobBancoob, 60, 12, 59, 12, 18, 5, 24, 12},
                      Banco240{"caixa", cobCaixaEconomica, 60, 5, 59, 5, 18, 5, 0, 0},
                      Banco240{"caixa_sicob", cobCaixaSicob, 64, 8, 63, 8, 18, 5, 0, 0},
                      Banco240{"banrisul", cobBanrisul, 60, 12, 0, 0, 18, 5, 24, 12},
                      Banco240{"santander", cobSantander, 19, 15, 19, 14, 18, 4, 23, 9},
                      Banco240{"brasil_sicoob", cobBancoDoBrasilSICOOB, 136, 14, 0, 0, 18, 5, 24, 12}),
    [](const ::testing::TestParamInfo<Banco240>& i) {
      return *i.param.modulo ? std::string(i.param.modulo) : std::string("unicred_rs");
    });

}  // namespace
