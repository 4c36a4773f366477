// The document kind of a remittance detail whose bank table has no code for it: it
// goes as it is only when it fits the detail's two positions; a longer one ("FAT",
// "DMI") refuses the title naming it, where it reached the bank cut to its first two
// letters, in every bank that writes the kind so.
#include <gtest/gtest.h>

#include <cctype>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

struct BancoEspecie {
  TKvTipoCobranca tipo;
  const char* dados;
  TKvLayoutRemessa layout;
  int linha;  // the first title's detail in the file (0 is the header)
  int de;     // where its kind goes
};

const BancoEspecie kBancosEspecie[] = {
    {cobHSBC, "hsbc", c400, 1, 148},
    {cobBancoDoNordeste, "nordeste", c400, 1, 148},
    {cobBicBanco, "bic", c400, 1, 148},
    {cobBradescoSICOOB, "bradesco_sicoob", c400, 1, 148},
    {cobBancoSafra, "safra", c400, 1, 148},
    {cobUniprime, "uniprime", c400, 1, 148},
    {cobUniprimeNortePR, "uniprime_norte", c400, 1, 148},
    {cobCrediSIS, "credisis", c400, 1, 148},
    {cobCrediSIS, "credisis", c240, 2, 107},
    {cobBancoCresolSCRS, "cresol_scrs", c400, 1, 148},
    {cobBancoCresol, "cresol", c400, 1, 148},
    {cobBancoABCBrasil, "abc", c400, 1, 148},
    {cobMoneyPlus, "moneyplus", c400, 1, 148},
    {cobBancoC6, "c6", c400, 1, 148},
    {cobBancoRendimento, "rendimento", c400, 1, 148},
    {cobBancoSofisaSantander, "sofisa", c400, 1, 148},
    {cobBancoob, "sicoob", c400, 1, 148},
    {cobBancoInter, "inter", c400, 1, 148},
    // Banks that refused such a kind already.
    {cobDaycoval, "daycoval", c400, 1, 148},
    {cobBancoPine, "pine", c400, 1, 148},
    {cobSafraBradesco, "safra_bradesco", c400, 1, 148},
    {cobUnicredSC, "unicred_sc", c400, 1, 148},
};

TEST(EspecieRemessa, EspecieSemCodigoSoComoEstaQuandoCabe) {
  for (const BancoEspecie& c : kBancosEspecie) {
    SCOPED_TRACE(std::string(c.dados) + (c.layout == c240 ? " 240" : " 400"));
    const QJsonObject d = Dados(QString::fromLatin1(c.dados));
    {
      TKvBoleto b;
      CarregaCompleto(b, c.tipo, d);
      b.LayoutRemessa = c.layout;
      b.ListadeBoletos[0]->EspecieDoc = QStringLiteral("XY");
      QByteArray bytes;
      const QString erro = MensagemDe([&] { bytes = b.MontarRemessa(1); });
      ASSERT_EQ(erro, QString());
      const QList<QByteArray> linhas = bytes.split('\n');
      ASSERT_GT(linhas.size(), c.linha);
      EXPECT_EQ(linhas[c.linha].mid(c.de - 1, 2), QByteArray("XY"));
    }
    for (const char* especie : {"FAT", "DMI"}) {
      TKvBoleto b;
      CarregaCompleto(b, c.tipo, d);
      b.LayoutRemessa = c.layout;
      b.ListadeBoletos[0]->EspecieDoc = QString::fromLatin1(especie);
      QByteArray bytes;
      const QString erro = MensagemDe([&] { bytes = b.MontarRemessa(1); });
      // A bank with a code for "DMI" writes it.
      if (erro.isEmpty()) {
        const QList<QByteArray> linhas = bytes.split('\n');
        ASSERT_GT(linhas.size(), c.linha);
        const QByteArray escrito = linhas[c.linha].mid(c.de - 1, 2);
        EXPECT_TRUE(escrito.size() == 2 && std::isdigit(escrito[0]) && std::isdigit(escrito[1]))
            << especie << " escrito " << escrito.constData();
        continue;
      }
      EXPECT_TRUE(erro.contains(QStringLiteral("espécie do documento")) &&
                  erro.contains(QStringLiteral("\"%1\"").arg(QLatin1String(especie))))
          << erro.toStdString();
    }
  }
}

}  // namespace
