// Settlement from the returns of Itaú, Santander, Banrisul, Rendimento, Daycoval, Banco
// Pine, Unicred ES, C6, Banco Sofisa, ABC Brasil and Banco do Brasil (agreements of 4, 6
// and 7 digits) on the test server: each bank's CNAB 400 (and 240) return, written by
// its python3 reference with every occurrence code, settles exactly the receivables of
// its payment codes, once; read again, it settles nothing more.
#include <QFile>
#include <QJsonObject>

#include <cstring>

#include "finance/tests/BoletoBancarioTeste.h"

using namespace boletobancario;
using kvtest::BoletoBancarioTeste;

namespace {

struct BancoBaixa {
  const char* modulo;  // tests/dados/<modulo>.json and boleto_ref.py <modulo>
  const char* layout;
  const char* banco;  // the bank's row: code and name
  const char* nome;
  const char* agencia;  // the account's row as the references' beneficiary
  const char* conta;
  const char* codigo;
  int primeiro = 1000;      // the reference's first own number (the receivables' numbers count from it)
  const char* convenio = "";  // the account's agreement, also given to the reference
};

class BaixaRetornoBancos : public BoletoBancarioTeste, public ::testing::WithParamInterface<BancoBaixa> {};

TEST_P(BaixaRetornoBancos, BaixaOsPagamentosUmaVez) {
  const BancoBaixa b = GetParam();
  p.executa(QStringLiteral("insert into banco (codigo,descricao) select '%1','%2' from dual where not exists "
                           "(select 1 from banco where codigo='%1')")
                .arg(QLatin1String(b.banco), QLatin1String(b.nome)));
  p.executa(
      QStringLiteral("insert into conta (clienteconta,nomebanco,agencia,numeroconta,codigocedente,cpfcnpj,nossonumero,"
                     "layoutcnab,carteira,empresa,nomecedente,ativa,convenio) values ('CONTA1','%1','%2','%3','%4',"
                     "'11222333000181','0','CNAB400','1','LOJA','Armarinho Boa Vista Ltda','S','%5')")
          .arg(QLatin1String(b.nome), QLatin1String(b.agencia), QLatin1String(b.conta), QLatin1String(b.codigo),
               QLatin1String(b.convenio)));
  // The reference's beneficiary with the account's agreement.
  QString dados = QStringLiteral(KV_BOLETO_TESTES "/dados/%1.json").arg(QLatin1String(b.modulo));
  if (*b.convenio) {
    QFile f(dados);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QJsonObject d = QJsonDocument::fromJson(f.readAll()).object();
    QJsonObject cedente = d.value(u"cedente").toObject();
    cedente[QStringLiteral("convenio")] = QLatin1String(b.convenio);
    d[QStringLiteral("cedente")] = cedente;
    dados = pasta.filePath(QStringLiteral("dados.json"));
    QFile copia(dados);
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write(QJsonDocument(d).toJson());
  }
  const QString arquivo = pasta.filePath(QStringLiteral("retorno.ret"));
  const QByteArray saida =
      referencia({QLatin1String(b.modulo), QStringLiteral("retorno"), QLatin1String(b.layout), arquivo, dados});
  const QJsonArray titulos = QJsonDocument::fromJson(saida).array();
  ASSERT_FALSE(titulos.isEmpty());
  QMap<int, double> pagos;
  QList<int> recebiveis;
  for (int i = 0; i < titulos.size(); ++i) {
    const QJsonObject t = titulos[i].toObject();
    // The number the program gave the title: the reference's own numbers count from its first.
    recebiveis << recebivel(QStringLiteral("CONTA1"), QString::number(b.primeiro + i), 2, 100 + i);
    if (t.value(u"pagamento").toBool()) pagos[recebiveis.last()] = t.value(u"pago").toString().toDouble();
  }
  ASSERT_FALSE(pagos.isEmpty());
  OpcoesBaixaRetorno o;
  o.Arquivo = arquivo;
  o.Conta = QStringLiteral("CONTA1");
  const SessaoFinanceiro s = sessao();
  const ResultadoBaixaRetorno r = LerRetornoBaixa(s, o);
  ASSERT_FALSE(r.Falhou) << r.Relatorio.join('\n').toStdString();
  EXPECT_EQ(r.Baixados, pagos.size()) << r.Relatorio.join('\n').toStdString();
  for (int recno : recebiveis) {
    const QString linha =
        valor(QStringLiteral("select concat(tipo,'|',valorreal) from recpag where recno=%1").arg(recno));
    if (pagos.contains(recno)) EXPECT_EQ(linha, "4|" + QString::number(pagos[recno], 'f', 4)) << recno;
    else EXPECT_EQ(linha, QStringLiteral("2|0.0000")) << recno;
  }
  // Read again: nothing more is settled or written.
  const QStringList antes =
      linhas(QStringLiteral("select concat(recno,'|',tipo,'|',valorreal) from recpag order by recno"));
  const ResultadoBaixaRetorno outra = LerRetornoBaixa(s, o);
  EXPECT_EQ(outra.Baixados, 0);
  EXPECT_EQ(linhas(QStringLiteral("select concat(recno,'|',tipo,'|',valorreal) from recpag order by recno")), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Bancos, BaixaRetornoBancos,
    ::testing::Values(BancoBaixa{"itau", "400", "341", "ITAU", "0057", "12345-7", "1234512345"},
                      BancoBaixa{"itau", "240", "341", "ITAU", "0057", "12345-7", "1234512345"},
                      BancoBaixa{"santander", "400", "033", "SANTANDER", "4321-9", "013000123-4", "1234567"},
                      BancoBaixa{"santander", "240", "033", "SANTANDER", "4321-9", "013000123-4", "1234567"},
                      BancoBaixa{"banrisul", "400", "041", "BANRISUL", "0101", "123456789-1", "123456789"},
                      BancoBaixa{"banrisul", "240", "041", "BANRISUL", "0101", "123456789-1", "123456789"},
                      BancoBaixa{"rendimento", "400", "633", "RENDIMENTO", "1234", "0123456", "12340123456789"},
                      BancoBaixa{"daycoval", "400", "707", "DAYCOVAL", "1234", "0123456", "12345678901234"},
                      BancoBaixa{"pine", "400", "643", "PINE", "1234", "012345", "123456"},
                      BancoBaixa{"unicred_es", "400", "136", "UNICRED DO BRASIL", "0101-5", "1234567-8", "12345678"},
                      BancoBaixa{"unicred_es", "240", "136", "UNICRED DO BRASIL", "0101-5", "1234567-8", "12345678"},
                      BancoBaixa{"c6", "400", "336", "C6BANK", "0001-0", "1234567-8", "123456789012"},
                      BancoBaixa{"c6", "240", "336", "C6BANK", "0001-0", "1234567-8", "123456789012"},
                      BancoBaixa{"sofisa", "400", "637", "BANCO SOFISA", "1234-5", "1234567-8", "1234567"},
                      BancoBaixa{"sofisa", "240", "637", "BANCO SOFISA", "1234-5", "1234567-8", "1234567"},
                      BancoBaixa{"abc", "240", "246", "ABC BRASIL", "1234-5", "12345678-9", "1234567"},
                      // Wallets 11 and 17 of a six-digit agreement, and the other sizes.
                      BancoBaixa{"brasil", "400", "001", "BANCO DO BRASIL", "1234-5", "98765-X", "123456", 100, "123456"},
                      BancoBaixa{"brasil", "400", "001", "BANCO DO BRASIL", "1234-5", "98765-X", "1234", 1000100, "1234"},
                      BancoBaixa{"brasil", "400", "001", "BANCO DO BRASIL", "1234-5", "98765-X", "1234567", 100,
                                 "1234567"},
                      BancoBaixa{"brasil", "240", "001", "BANCO DO BRASIL", "1234-5", "98765-X", "", 200, "123456"}),
    [](const ::testing::TestParamInfo<BancoBaixa>& i) {
      return std::string(i.param.modulo) + "_" + i.param.layout +
             (*i.param.convenio ? "_convenio" + std::to_string(std::strlen(i.param.convenio)) : std::string());
    });

}  // namespace
