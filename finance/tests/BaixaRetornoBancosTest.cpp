// Settlement from the returns of Itaú, Santander, Banrisul, Rendimento, Daycoval, Banco
// Pine, Unicred ES, C6, Banco Sofisa, Banese, Cecred, Caixa SICOB, Uniprime Norte,
// Sicoob, CrediSIS, Unicred SC, ABC Brasil, Banco do Brasil (agreements of 4, 6 and 7
// digits, and through Sicoob), Banco do Nordeste, Bradesco through SICOOB, Banestes,
// Cresol SC/RS, Cresol, Safra, Bradesco, Bic, MoneyPlus, Uniprime, BRB and BS2 on the test server: each bank's CNAB 400 (and 240) return, written by its python3
// reference with every occurrence code, settles exactly the receivables of its payment
// codes, once; read again, it settles nothing more. In each CNAB 240 return, a payment moved
// into a lot of another beneficiary, or whose segment T names another account, settles
// nothing; nor does a return of another account, code or agreement of the same
// company, one whose branch or account is blank or zeros, or one read for the account
// whose number is the file's with its digit, or of another digit.
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>

#include <cstring>
#include <set>
#include <vector>

#include "finance/boleto/banks/KvBancoAmazonia.h"
#include "finance/tests/BoletoBancarioTeste.h"
#include "platform/KvSysUtils.h"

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
  const char* tipoCobranca = "";  // the account's correspondent layout ("Caixa SICOB"), when it has one
  int posicaoOcorrencia = 0;  // where a title's occurrence code begins, when not the layout's (16, 109)
};

// The bank's row, its account CONTA1 as the reference's beneficiary, the reference's
// return of the layout written to `arquivo`, one open receivable per title (`recebiveis`,
// numbered as the program gave the titles) and the received amount of each paid one.
class BaixaRetornoDoBanco : public BoletoBancarioTeste {
protected:
  void prepara(const BancoBaixa& b) {
    p.executa(QStringLiteral("insert into banco (codigo,descricao) select '%1','%2' from dual where not exists "
                             "(select 1 from banco where codigo='%1')")
                  .arg(QLatin1String(b.banco), QLatin1String(b.nome)));
    p.executa(
        QStringLiteral("insert into conta (clienteconta,nomebanco,agencia,numeroconta,codigocedente,cpfcnpj,nossonumero,"
                       "layoutcnab,carteira,empresa,nomecedente,ativa,convenio) values ('CONTA1','%1','%2','%3','%4',"
                       "'11222333000181','0','CNAB400','1','LOJA','Armarinho Boa Vista Ltda','S','%5')")
            .arg(QLatin1String(b.nome), QLatin1String(b.agencia), QLatin1String(b.conta), QLatin1String(b.codigo),
                 QLatin1String(b.convenio)));
    if (*b.tipoCobranca)
      p.executa(QStringLiteral("update conta set tipocobranca='%1' where clienteconta='CONTA1'")
                    .arg(QLatin1String(b.tipoCobranca)));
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
    arquivo = pasta.filePath(QStringLiteral("retorno.ret"));
    const QByteArray saida =
        referencia({QLatin1String(b.modulo), QStringLiteral("retorno"), QLatin1String(b.layout), arquivo, dados});
    titulos = QJsonDocument::fromJson(saida).array();
    ASSERT_FALSE(titulos.isEmpty());
    for (int i = 0; i < titulos.size(); ++i) {
      const QJsonObject t = titulos[i].toObject();
      // The number the program gave the title: the reference's own numbers count from its first.
      recebiveis << recebivel(QStringLiteral("CONTA1"), QString::number(b.primeiro + i), 2, 100 + i);
      if (t.value(u"pagamento").toBool()) pagos[recebiveis.last()] = t.value(u"pago").toString().toDouble();
    }
    ASSERT_FALSE(pagos.isEmpty());
  }
  // The return's records (without their line ends), and written back.
  QList<QByteArray> linhasDoArquivo() const {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> l = f.readAll().split('\n');
    while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
  }
  void gravaArquivo(const QList<QByteArray>& Linhas) const {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Linhas.join('\n') + '\n');
  }
  // Each paid receivable settled at its received amount, the others left open.
  void conferePagos() {
    for (int recno : recebiveis) {
      const QString linha =
          valor(QStringLiteral("select concat(tipo,'|',valorreal) from recpag where recno=%1").arg(recno));
      if (pagos.contains(recno)) EXPECT_EQ(linha, "4|" + QString::number(pagos[recno], 'f', 4)) << recno;
      else EXPECT_EQ(linha, QStringLiteral("2|0.0000")) << recno;
    }
  }
  QString arquivo;
  QJsonArray titulos;
  QList<int> recebiveis;
  QMap<int, double> pagos;
};

class BaixaRetornoBancos : public BaixaRetornoDoBanco, public ::testing::WithParamInterface<BancoBaixa> {};

TEST_P(BaixaRetornoBancos, BaixaOsPagamentosUmaVez) {
  const BancoBaixa b = GetParam();
  ASSERT_NO_FATAL_FAILURE(prepara(b));
  OpcoesBaixaRetorno o;
  o.Arquivo = arquivo;
  o.Conta = QStringLiteral("CONTA1");
  const SessaoFinanceiro s = sessao();
  const ResultadoBaixaRetorno r = LerRetornoBaixa(s, o);
  ASSERT_FALSE(r.Falhou) << r.Relatorio.join('\n').toStdString();
  EXPECT_EQ(r.Baixados, pagos.size()) << r.Relatorio.join('\n').toStdString();
  conferePagos();
  // Read again: nothing more is settled or written.
  const QStringList antes =
      linhas(QStringLiteral("select concat(recno,'|',tipo,'|',valorreal) from recpag order by recno"));
  const ResultadoBaixaRetorno outra = LerRetornoBaixa(s, o);
  EXPECT_EQ(outra.Baixados, 0);
  EXPECT_EQ(linhas(QStringLiteral("select concat(recno,'|',tipo,'|',valorreal) from recpag order by recno")), antes);
}

// A paid title's occurrence code that is no number ("O6", "+6"; "2O" for a code that
// does not start with 0) refuses its line: the title is not settled and the report
// names the line and the field, never reading it as some code that pays nothing, or
// as the payment it looks like. A blank before the digit is the number the banks'
// own readers take, and settles as the code itself does.
TEST_P(BaixaRetornoBancos, CodigoDeOcorrenciaQueNaoENumeroRecusaALinha) {
  const BancoBaixa b = GetParam();
  ASSERT_NO_FATAL_FAILURE(prepara(b));
  const bool cnab240 = QLatin1String(b.layout) == u"240";
  int escolhido = -1;
  for (int i = 0; i < titulos.size() && escolhido < 0; ++i)
    if (titulos[i].toObject().value(u"pagamento").toBool() &&
        titulos[i].toObject().value(u"codigo").toString() == u"06")
      escolhido = i;
  for (int i = 0; i < titulos.size() && escolhido < 0; ++i)
    if (titulos[i].toObject().value(u"pagamento").toBool()) escolhido = i;
  ASSERT_GE(escolhido, 0);
  const QByteArray codigo = titulos[escolhido].toObject().value(u"codigo").toString().toLatin1();
  // Each title's line: its segment T, or its CNAB 400 detail.
  const QList<QByteArray> original = linhasDoArquivo();
  QList<int> dosTitulos;
  for (int i = 1; i < original.size() - 1; ++i) {
    const QByteArray& l = original[i];
    if (cnab240 ? l.size() > 13 && l[7] == '3' && l[13] == 'T' : l.startsWith('1') || l.startsWith('7'))
      dosTitulos << i;
  }
  ASSERT_EQ(dosTitulos.size(), titulos.size());
  const int linha = dosTitulos[escolhido];
  const int de = b.posicaoOcorrencia > 0 ? b.posicaoOcorrencia : cnab240 ? 16 : 109;
  struct Caso {
    QByteArray texto;
    bool recusa;
  };
  const bool zero = codigo[0] == '0';
  QList<Caso> casos{Caso{zero ? QByteArray("O" + codigo.mid(1)) : QByteArray(codigo.left(1) + "O"), true},
                    Caso{codigo, false}};
  if (zero) casos << Caso{QByteArray("+" + codigo.mid(1)), true} << Caso{QByteArray(" " + codigo.mid(1)), false};
  OpcoesBaixaRetorno o;
  o.Arquivo = arquivo;
  o.Conta = QStringLiteral("CONTA1");
  const int recno = recebiveis[escolhido];
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto.toStdString());
    p.executa("update recpag set tipo=2,valorreal=0,datapagamento=null");
    QList<QByteArray> L = original;
    L[linha].replace(de - 1, 2, c.texto);
    ASSERT_NO_FATAL_FAILURE(gravaArquivo(L));
    const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
    const QString relatorio = r.Relatorio.join('\n');
    ASSERT_FALSE(r.Falhou) << relatorio.toStdString();
    EXPECT_EQ(r.Baixados, pagos.size() - (c.recusa ? 1 : 0)) << relatorio.toStdString();
    const QString situacao =
        valor(QStringLiteral("select concat(tipo,'|',valorreal) from recpag where recno=%1").arg(recno));
    if (c.recusa) {
      EXPECT_EQ(situacao, QStringLiteral("2|0.0000"));
      EXPECT_TRUE(
          relatorio.contains(QStringLiteral(" Título não baixado, recusada a leitura da linha %1, posições %2 a %3: "
                                            "o campo \"%4\" não é um número")
                                 .arg(linha + 1)
                                 .arg(de)
                                 .arg(de + 1)
                                 .arg(QLatin1String(c.texto))))
          << relatorio.toStdString();
    } else {
      EXPECT_EQ(situacao, "4|" + QString::number(pagos[recno], 'f', 4)) << relatorio.toStdString();
    }
  }
}

const BancoBaixa kBancosBaixa[] = {
    {"itau", "400", "341", "ITAU", "0057", "12345-7", "1234512345"},
    {"itau", "240", "341", "ITAU", "0057", "12345-7", "1234512345"},
    {"santander", "400", "033", "SANTANDER", "4321-9", "013000123-4", "1234567"},
    {"santander", "240", "033", "SANTANDER", "4321-9", "013000123-4", "1234567"},
    {"banrisul", "400", "041", "BANRISUL", "0101", "123456789-1", "123456789"},
    {"banrisul", "240", "041", "BANRISUL", "0101", "123456789-1", "123456789"},
    {"rendimento", "400", "633", "RENDIMENTO", "1234", "0123456", "12340123456789"},
    {"daycoval", "400", "707", "DAYCOVAL", "1234", "0123456", "12345678901234"},
    {"pine", "400", "643", "PINE", "1234", "012345", "123456"},
    {"unicred_es", "400", "136", "UNICRED DO BRASIL", "0101-5", "1234567-8", "12345678"},
    {"unicred_es", "240", "136", "UNICRED DO BRASIL", "0101-5", "1234567-8", "12345678"},
    {"c6", "400", "336", "C6BANK", "0001-0", "1234567-8", "123456789012"},
    {"c6", "240", "336", "C6BANK", "0001-0", "1234567-8", "123456789012"},
    {"sofisa", "400", "637", "BANCO SOFISA", "1234-5", "1234567-8", "1234567"},
    {"banese", "400", "047", "BANESE", "012-7", "1234567-3", "12345673"},
    {"cecred", "240", "085", "CECRED", "0101-5", "1234567-8", ""},
    // Caixa SICOB's CNAB 240 account field is the code's last 8 digits,
    // never the register's account number.
    {"caixa_sicob", "240", "104", "CAIXA", "4019-1", "123456", "87000012345", 100, "1234567", "Caixa SICOB"},
    {"sicoob", "400", "756", "SICOOB", "3069-1", "12345-6", "4567890", 100},
    {"unicred_sc", "400", "136", "UNICRED", "0101", "1234567-8", "12345678", 1000, "", "Unicred SC"},
    // Each title of this return names its agreement in its own number.
    {"brasil_sicoob", "240", "001", "BANCO DO BRASIL", "3069-1", "12345-6", "", 1000, "1234567",
     "Banco do Brasil SICOOB"},
    {"sicoob", "240", "756", "SICOOB", "3069-1", "12345-6", "4567890", 100},
    // Caixa SICOB's CNAB 400 header gives the last seven digits of the code.
    {"caixa_sicob", "400", "104", "CAIXA", "4019-1", "12345-6", "87000012345", 100, "1234567", "Caixa SICOB"},
    // CrediSIS's CNAB 400 names the agreement, never the beneficiary's code.
    {"credisis", "400", "097", "CREDISIS", "0101", "12345678-9", "555", 1000, "1234"},
    // The company code of Uniprime Norte's return is the agreement, not the code.
    {"uniprime_norte", "400", "084", "UNIPRIME", "0101-5", "0012345-6", "1234567", 2000, "7654321"},
    {"sofisa", "240", "637", "BANCO SOFISA", "1234-5", "1234567-8", "1234567"},
    {"abc", "240", "246", "ABC BRASIL", "1234-5", "12345678-9", "1234567"},
    // Wallets 11 and 17 of a six-digit agreement, and the other sizes.
    {"brasil", "400", "001", "BANCO DO BRASIL", "1234-5", "98765-X", "123456", 100, "123456"},
    {"brasil", "400", "001", "BANCO DO BRASIL", "1234-5", "98765-X", "1234", 1000100, "1234"},
    {"brasil", "400", "001", "BANCO DO BRASIL", "1234-5", "98765-X", "1234567", 100, "1234567"},
    {"brasil", "240", "001", "BANCO DO BRASIL", "1234-5", "98765-X", "", 200, "123456"},
    // The reference writes the first character of the account's digit "12".
    {"nordeste", "400", "004", "BANCO DO NORDESTE", "0123-4", "1234567-1", "1234567"},
    {"bradesco_sicoob", "400", "237", "BRADESCO", "0123-4", "1234567-8", "1234567", 1000, "", "Bradesco SICOOB"},
    {"banestes", "400", "021", "BANESTES", "0001", "12345678901-5", "123456"},
    {"banestes", "240", "021", "BANESTES", "0001", "12345678901-5", "123456"},
    {"cresol_scrs", "400", "133", "CRESOL", "01234-5", "0012345-6", "1234567", 2000, "7654321", "Cresol SC/RS"},
    {"credisis", "240", "097", "CREDISIS", "0101-5", "12345678-9", "555", 1000, "1234"},
    {"safra", "240", "422", "SAFRA", "1234-0", "12345678-9", "123456789"},
    {"cresol", "400", "133", "CRESOL", "01234-5", "0012345-6", "1234567", 2000, "7654321"},
    {"bradesco", "400", "237", "BRADESCO", "1234-5", "12345-6", "4567890"},
    {"bic", "400", "237", "BRADESCO", "0123-4", "1234567-8", "123", 1000, "", "Bic Banco"},
    {"moneyplus", "400", "274", "MONEYPLUS", "0101-5", "0012345-6", "1234567", 2000},
    {"uniprime", "400", "099", "UNIPRIME", "0101-5", "0012345-6", "1234567", 2000},
    // BRB gives the own number back as printed: modality, number, 070 and the key's digits.
    {"brb", "400", "070", "BRB", "001", "000234-6", "123"},
    // BS2 gives the own number back as the remittance sent it: its last ten digits and
    // its check digit.
    {"bs2", "400", "218", "BS2", "0101-5", "12345678-6", "1234567", 4000, "", "", 110},
};

std::string nomeBancoBaixa(const BancoBaixa& B) {
  return std::string(B.modulo) + "_" + B.layout +
         (*B.convenio ? "_convenio" + std::to_string(std::strlen(B.convenio)) : std::string());
}

INSTANTIATE_TEST_SUITE_P(Bancos, BaixaRetornoBancos, ::testing::ValuesIn(kBancosBaixa),
                         [](const ::testing::TestParamInfo<BancoBaixa>& i) { return nomeBancoBaixa(i.param); });

// Old rows carry the kind's letter: the open receivables coded "B" (a remittance
// sends them) are settled by the return as those coded 2 are, where none was found;
// a paid one coded "D" (received) is found received and not settled again.
TEST_F(BaixaRetornoDoBanco, RecebiveisComALetraDoTipo) {
  ASSERT_NO_FATAL_FAILURE(prepara(kBancosBaixa[0]));
  p.executa("update recpag set tipo='B'");
  const int recebido = pagos.firstKey();
  p.executa(QStringLiteral("update recpag set tipo='D' where recno=%1").arg(recebido));
  OpcoesBaixaRetorno o;
  o.Arquivo = arquivo;
  o.Conta = QStringLiteral("CONTA1");
  const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
  ASSERT_FALSE(r.Falhou) << r.Relatorio.join('\n').toStdString();
  EXPECT_EQ(r.Baixados, pagos.size() - 1) << r.Relatorio.join('\n').toStdString();
  for (int recno : recebiveis) {
    const QString linha =
        valor(QStringLiteral("select concat(tipo,'|',valorreal) from recpag where recno=%1").arg(recno));
    if (recno == recebido) EXPECT_EQ(linha, QStringLiteral("D|0.0000"));
    else if (pagos.contains(recno)) EXPECT_EQ(linha, "4|" + QString::number(pagos[recno], 'f', 4)) << recno;
    else EXPECT_EQ(linha, QStringLiteral("B|0.0000")) << recno;
  }
}

// Banco da Amazônia's CNAB 240 return gives segment P's own number back (segment T,
// 38-57): the number without zeros and its check digit, or, in wallet 001, the number
// alone. The return does not give the wallet: the account's tells them apart, so a paid
// title of wallet 16 is found by its number, and one of wallet 001 whose last digit
// happens to be the check digit of the others is found whole.
TEST_F(BaixaRetornoDoBanco, AmazoniaPeloNossoNumeroDaRemessaEPelaCarteiraDaConta) {
  const BancoBaixa b{"amazonia", "240", "003", "BANCO DA AMAZONIA", "123-4", "1234567-8", "98765", 200, "1234"};
  const auto digito = [](qint64 n) {
    const int r = kvboleto::TKvBancoAmazonia::CalcularModulo11(kvboleto::PreencheEsquerda(QString::number(n), 16)).toInt();
    return r == 0 ? QStringLiteral("0") : r == 1 ? QStringLiteral("X") : QString::number(11 - r);
  };
  // A number of wallet 001 that reads as another number and its check digit.
  qint64 ambiguo = 10;
  while (digito(ambiguo / 10) != QString::number(ambiguo % 10)) ++ambiguo;
  for (const char* carteira : {"16", "001"}) {
    SCOPED_TRACE(carteira);
    const bool c001 = QLatin1String(carteira) == u"001";
    p.executa("delete from recpag");
    p.executa("delete from conta");
    recebiveis.clear();
    pagos.clear();
    ASSERT_NO_FATAL_FAILURE(prepara(b));
    p.executa(QStringLiteral("update conta set carteira='%1'").arg(QLatin1String(carteira)));
    QList<QByteArray> L = linhasDoArquivo();
    int titulo = 0;
    for (QByteArray& l : L) {
      if (l.size() < 57 || l[7] != '3' || l[13] != 'T') continue;
      qint64 n = b.primeiro + titulo;
      if (c001 && titulo == 0) {
        n = ambiguo;
        p.executa(QStringLiteral("update recpag set numerodocumento='%1' where recno=%2").arg(n).arg(recebiveis[0]));
      }
      const QString campo = QString::number(n) + (c001 ? QString() : digito(n));
      l.replace(37, 20, campo.leftJustified(20, u' ').toLatin1());
      ++titulo;
    }
    ASSERT_EQ(titulo, recebiveis.size());
    ASSERT_NO_FATAL_FAILURE(gravaArquivo(L));
    OpcoesBaixaRetorno o;
    o.Arquivo = arquivo;
    o.Conta = QStringLiteral("CONTA1");
    const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
    ASSERT_FALSE(r.Falhou) << r.Relatorio.join('\n').toStdString();
    EXPECT_EQ(r.Baixados, pagos.size()) << r.Relatorio.join('\n').toStdString();
    conferePagos();
  }
}

class BaixaRetornoParcialBancos : public BaixaRetornoBancos {};

// The kinds the banks send for a part of a title paid (by account, the balance, a
// partial payment), by the reference's name or ordinal.
bool pagamentoParcialBaixa(const QJsonValue& Tipo) {
  static const QStringList nomes{"toRetornoLiquidadoParcialmente",  "toRetornoLiquidadoPorConta",
                                 "toRetornoLiquidadoSaldoRestante", "toRetornoLiquidacaoParcial",
                                 "toRetornoLiquidacaoConta",        "toRetornoLiquidacaoSaldo"};
  const int n = Tipo.isString() ? Tipo.toString().toInt() : Tipo.toInt();
  return nomes.contains(Tipo.toString()) || (n >= 196 && n <= 198);
}

// A part of the title paid settles it only when what came in covers what it is open
// for: below it nothing is settled, so the rest stays open and the balance's return
// finds the title still open, and the report names the title, the occurrence and the
// amount. Equal or above, it is settled at what came in, as a liquidation below the
// title's amount always is.
TEST_P(BaixaRetornoParcialBancos, PagamentoParcialSoBaixaOQueCobreOTitulo) {
  const BancoBaixa b = GetParam();
  ASSERT_NO_FATAL_FAILURE(prepara(b));
  QList<int> parciais;
  int inteiro = -1;
  for (int i = 0; i < titulos.size(); ++i) {
    const QJsonObject t = titulos[i].toObject();
    if (!t.value(u"pagamento").toBool()) continue;
    if (pagamentoParcialBaixa(t.value(u"tipo"))) parciais << i;
    else if (inteiro < 0) inteiro = i;
  }
  ASSERT_FALSE(parciais.isEmpty());
  ASSERT_GE(inteiro, 0);
  OpcoesBaixaRetorno o;
  o.Arquivo = arquivo;
  o.Conta = QStringLiteral("CONTA1");
  const auto situacao = [&](int I) {
    return valor(QStringLiteral("select concat(tipo,'|',valorreal) from recpag where recno=%1").arg(recebiveis[I]));
  };
  const auto pago = [&](int I) { return pagos[recebiveis[I]]; };
  const auto pagoNaTabela = [&](int I) -> QString { return "4|" + QString::number(pago(I), 'f', 4); };
  // The title's amount against what the file says came in.
  for (const double acima : {0.01, 0.0, -0.01}) {
    SCOPED_TRACE(acima);
    p.executa("update recpag set tipo=2,valorreal=0,datapagamento=null");
    for (int i : parciais)
      p.executa(
          QStringLiteral("update recpag set valorprevisto=%1 where recno=%2").arg(pago(i) + acima).arg(recebiveis[i]));
    p.executa(QStringLiteral("update recpag set valorprevisto=%1 where recno=%2")
                  .arg(pago(inteiro) + 10)
                  .arg(recebiveis[inteiro]));
    const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
    const QString relatorio = r.Relatorio.join('\n');
    ASSERT_FALSE(r.Falhou) << relatorio.toStdString();
    EXPECT_EQ(r.Baixados, pagos.size() - (acima > 0 ? parciais.size() : 0)) << relatorio.toStdString();
    EXPECT_EQ(situacao(inteiro), pagoNaTabela(inteiro));
    for (int i : parciais) {
      const QString numero = QString::number(b.primeiro + i);
      const QString aviso = QStringLiteral(
                                " Boleto número %1, ocorrência %2: pagamento parcial de R$ %3, título não baixado: "
                                "confira e baixe à mão")
                                .arg(numero, titulos[i].toObject().value(u"codigo").toString(),
                                     FormatFloat(QStringLiteral("#,##0.00"), pago(i)));
      if (acima > 0) {
        EXPECT_EQ(situacao(i), QStringLiteral("2|0.0000")) << numero.toStdString();
        EXPECT_TRUE(relatorio.contains(aviso)) << aviso.toStdString() << '\n' << relatorio.toStdString();
      } else {
        EXPECT_EQ(situacao(i), pagoNaTabela(i)) << numero.toStdString();
        EXPECT_FALSE(relatorio.contains(QStringLiteral("pagamento parcial"))) << relatorio.toStdString();
      }
    }
  }
}

// The banks of the table whose returns hold partial payments.
std::vector<BancoBaixa> bancosComParciais() {
  const std::set<std::string> nomes{"itau_400",
                                    "santander_400",
                                    "santander_240",
                                    "banrisul_400",
                                    "banrisul_240",
                                    "rendimento_400",
                                    "c6_400",
                                    "c6_240",
                                    "sofisa_400",
                                    "sofisa_240",
                                    "credisis_400_convenio4",
                                    "brasil_sicoob_240_convenio7",
                                    "brasil_400_convenio6",
                                    "safra_240"};
  std::vector<BancoBaixa> v;
  for (const BancoBaixa& b : kBancosBaixa)
    if (nomes.count(nomeBancoBaixa(b))) v.push_back(b);
  return v;
}

INSTANTIATE_TEST_SUITE_P(Bancos, BaixaRetornoParcialBancos, ::testing::ValuesIn(bancosComParciais()),
                         [](const ::testing::TestParamInfo<BancoBaixa>& i) { return nomeBancoBaixa(i.param); });

// A return that gives what the payer paid apart from what the bank credited, its fee
// taken out (Banestes' CNAB 400 paid amount less its costs, as its reference writes it;
// the liquid value of Santander's, Banrisul's and Safra's CNAB 240 segment U, made here
// the payment less the fee of the segment T, which Santander keeps at 194-208).
class BaixaRetornoLiquidoBancos : public BaixaRetornoBancos {
 protected:
  // Writes the file so, and keeps by each paid receivable what its payer paid and
  // the fee the bank kept (`pagos` becomes the credit).
  void preparaLiquido() {
    const BancoBaixa b = GetParam();
    ASSERT_NO_FATAL_FAILURE(prepara(b));
    const bool cnab240 = QLatin1String(b.layout) == u"240";
    const int deTarifaT = QLatin1String(b.modulo) == u"santander" ? 194 : 199;
    QList<QByteArray> L = linhasDoArquivo();
    const auto centavos = [](const QByteArray& Linha, int De, int Largura) {
      return Linha.mid(De - 1, Largura).toLongLong() / 100.0;
    };
    int k = -1;
    double tarifaT = 0;
    for (QByteArray& l : L) {
      if (cnab240 ? !(l.size() > 13 && l[7] == '3') : !l.startsWith('1')) continue;
      if (!cnab240 || l[13] == 'T') {
        ++k;
        tarifaT = cnab240 ? centavos(l, deTarifaT, 15) : centavos(l, 176, 13);
        if (cnab240) continue;
      }
      ASSERT_LT(k, recebiveis.size());
      const int recno = recebiveis[k];
      if (!pagos.contains(recno)) continue;
      pagador[recno] = cnab240 ? centavos(l, 78, 15) : centavos(l, 254, 13);
      tarifa[recno] = tarifaT;
      ASSERT_GT(tarifaT, 0);
      if (cnab240) {
        const qint64 liquido = qRound64((pagador[recno] - tarifaT) * 100);
        l.replace(92, 15, QByteArray::number(liquido).rightJustified(15, '0'));
        pagos[recno] = liquido / 100.0;
      }
      EXPECT_NEAR(pagador[recno] - tarifaT, pagos[recno], 0.001) << recno;
    }
    ASSERT_EQ(pagador.size(), pagos.size());
    ASSERT_NO_FATAL_FAILURE(gravaArquivo(L));
  }

  // The file read again with every receivable open and no fee posted, with the fee's
  // destinations given or not.
  ResultadoBaixaRetorno leDeNovo(bool ComTarifa) {
    p.executa("delete from recpag where tipo='3'");
    p.executa("update recpag set tipo=2,valorreal=0,datapagamento=null");
    OpcoesBaixaRetorno o;
    o.Arquivo = arquivo;
    o.Conta = QStringLiteral("CONTA1");
    if (ComTarifa) {
      o.TarifaCentro = "DESPESAS";
      o.TarifaPlano = "TARIFAS";
    }
    return LerRetornoBaixa(sessao(), o);
  }

  QMap<int, double> pagador;  // by the receivable: what its payer paid
  QMap<int, double> tarifa;   // and the fee the bank kept
};

// Each title paid in full is settled, the balance ("liquidação por saldo") and the
// part paid by account included, which were held as partial payments of the credit;
// with the fee posted as its own entry the title is settled at what the payer paid,
// where the fee came off the title and was posted again; without it, at the credit.
TEST_P(BaixaRetornoLiquidoBancos, PagamentoComTarifaDescontadaDoCredito) {
  ASSERT_NO_FATAL_FAILURE(preparaLiquido());
  for (auto i = pagador.cbegin(); i != pagador.cend(); ++i)
    p.executa(QStringLiteral("update recpag set valorprevisto=%1 where recno=%2").arg(i.value()).arg(i.key()));
  for (const bool comTarifa : {true, false}) {
    SCOPED_TRACE(comTarifa ? "tarifa lançada" : "sem lançar a tarifa");
    const ResultadoBaixaRetorno r = leDeNovo(comTarifa);
    const QString relatorio = r.Relatorio.join('\n');
    ASSERT_FALSE(r.Falhou) << relatorio.toStdString();
    EXPECT_EQ(r.Baixados, pagos.size()) << relatorio.toStdString();
    EXPECT_FALSE(relatorio.contains(QStringLiteral("pagamento parcial"))) << relatorio.toStdString();
    double tarifas = 0;
    for (auto i = pagador.cbegin(); i != pagador.cend(); ++i) {
      const double esperado = comTarifa ? i.value() : pagos[i.key()];
      EXPECT_EQ(valor(QStringLiteral("select concat(tipo,'|',valorreal) from recpag where recno=%1").arg(i.key())),
                "4|" + QString::number(esperado, 'f', 4))
          << i.key();
      tarifas += tarifa[i.key()];
    }
    EXPECT_EQ(valor("select concat(count(*),'|',coalesce(sum(valorprevisto),0)) from recpag where tipo='3'"),
              comTarifa ? QString::number(pagos.size()) + u'|' + QString::number(tarifas, 'f', 4)
                        : QStringLiteral("0|0.0000"));
  }
}

// A part paid below what the title is open for is held, and the report gives the part
// the payer paid, the one compared and the one to settle by hand, with the credit the
// bank made of it; the credit alone would leave the fee among what is still owed.
TEST_P(BaixaRetornoLiquidoBancos, PagamentoParcialDizOQueOPagadorPagou) {
  ASSERT_NO_FATAL_FAILURE(preparaLiquido());
  QList<int> parciais;
  for (int i = 0; i < titulos.size(); ++i)
    if (titulos[i].toObject().value(u"pagamento").toBool() && pagamentoParcialBaixa(titulos[i].toObject().value(u"tipo")))
      parciais << i;
  if (parciais.isEmpty()) GTEST_SKIP() << "o retorno deste banco não traz pagamento parcial";
  for (int i : parciais)
    p.executa(QStringLiteral("update recpag set valorprevisto=%1 where recno=%2")
                  .arg(pagador[recebiveis[i]] + 0.01)
                  .arg(recebiveis[i]));
  for (const bool comTarifa : {true, false}) {
    SCOPED_TRACE(comTarifa ? "tarifa lançada" : "sem lançar a tarifa");
    const ResultadoBaixaRetorno r = leDeNovo(comTarifa);
    const QString relatorio = r.Relatorio.join('\n');
    ASSERT_FALSE(r.Falhou) << relatorio.toStdString();
    EXPECT_EQ(r.Baixados, pagos.size() - parciais.size()) << relatorio.toStdString();
    for (int i : parciais) {
      const int recno = recebiveis[i];
      const QString aviso =
          QStringLiteral(" Boleto número %1, ocorrência %2: pagamento parcial de R$ %3 (crédito de R$ %4), "
                         "título não baixado: confira e baixe à mão")
              .arg(QString::number(GetParam().primeiro + i), titulos[i].toObject().value(u"codigo").toString(),
                   FormatFloat(QStringLiteral("#,##0.00"), pagador[recno]),
                   FormatFloat(QStringLiteral("#,##0.00"), pagos[recno]));
      EXPECT_TRUE(relatorio.contains(aviso)) << aviso.toStdString() << '\n' << relatorio.toStdString();
      EXPECT_EQ(valor(QStringLiteral("select concat(tipo,'|',valorreal) from recpag where recno=%1").arg(recno)),
                QStringLiteral("2|0.0000"));
    }
    EXPECT_EQ(valor("select count(*) from recpag where tipo='3'"),
              QString::number(comTarifa ? pagos.size() - parciais.size() : 0));
  }
}

INSTANTIATE_TEST_SUITE_P(Bancos, BaixaRetornoLiquidoBancos, ::testing::ValuesIn([] {
                           std::vector<BancoBaixa> v;
                           for (const BancoBaixa& b : kBancosBaixa)
                             if (nomeBancoBaixa(b) == "banestes_400" || nomeBancoBaixa(b) == "santander_240" ||
                                 nomeBancoBaixa(b) == "banrisul_240" || nomeBancoBaixa(b) == "safra_240")
                               v.push_back(b);
                           return v;
                         }()),
                         [](const ::testing::TestParamInfo<BancoBaixa>& i) { return nomeBancoBaixa(i.param); });

// A CNAB 240 bank of the table above, where its lot header names the beneficiary
// (a field and where the header its reader takes it from has it; deFonte 0: the
// first lot header) and where its segment T names the account.
struct Banco240Baixa {
  BancoBaixa banco;
  int deLote, tamanhoLote, deFonte, tamanhoFonte;
  int deContaT, larguraContaT;
};

void PrintTo(const Banco240Baixa& B, std::ostream* Saida) { *Saida << B.banco.modulo; }

class BaixaRetorno240Bancos : public BaixaRetornoDoBanco, public ::testing::WithParamInterface<Banco240Baixa> {};

// Another number of the same width: every digit one more.
QByteArray outroNumeroBaixa(QByteArray Texto) {
  for (char& c : Texto)
    if (c >= '0' && c <= '9') c = char('0' + (c - '0' + 1) % 10);
  return Texto;
}

// Two payments of the account's return turned another's: the first moved into a
// second lot whose header names another beneficiary, the second with its segment T
// naming another account. Neither is settled, nor its fee posted; the lot and the
// segment are named; every other payment is settled.
TEST_P(BaixaRetorno240Bancos, LoteDeOutroBeneficiarioESegmentoTDeOutraContaNaoBaixam) {
  const Banco240Baixa c = GetParam();
  ASSERT_NO_FATAL_FAILURE(prepara(c.banco));
  QList<int> pagas;  // the paid titles' indexes
  for (int i = 0; i < titulos.size(); ++i)
    if (titulos[i].toObject().value(u"pagamento").toBool()) pagas << i;
  ASSERT_GE(pagas.size(), 2);
  QList<QByteArray> L = linhasDoArquivo();
  ASSERT_FALSE(L.isEmpty());
  QList<int> segmentosT;
  for (int i = 1; i < L.size() - 1; ++i)
    if (L[i].size() > 13 && L[i][7] == '3' && L[i][13] == 'T') segmentosT << i;
  ASSERT_EQ(segmentosT.size(), titulos.size());
  // The second payment's T names another account.
  const QByteArray conta = QByteArray(c.banco.conta).split('-').first();
  const QByteArray outraConta = outroNumeroBaixa(conta.rightJustified(c.larguraContaT, '0'));
  L[segmentosT[pagas[1]]].replace(c.deContaT - 1, c.larguraContaT, outraConta);
  // The first payment's segments (from its T to the next T or the lot's trailer) in a
  // lot 0002 of another beneficiary before the file's trailer.
  const int de = segmentosT[pagas[0]];
  int ate = de + 1;
  while (ate < L.size() - 1 && L[ate][7] == '3' && L[ate][13] != 'T') ++ate;
  QList<QByteArray> lote = L.mid(de, ate - de);
  L.remove(de, ate - de);
  const QByteArray nosso = (c.deFonte > 0 ? L[0].mid(c.deFonte - 1, c.tamanhoFonte) : L[1].mid(c.deLote - 1, c.tamanhoLote))
                               .trimmed();
  ASSERT_FALSE(QByteArray(nosso).replace('0', "").isEmpty());
  QByteArray header = L[1];
  header.replace(c.deLote - 1, c.tamanhoLote, outroNumeroBaixa(nosso.rightJustified(c.tamanhoLote, '0')));
  lote.prepend(header);
  for (const QByteArray& l : L)
    if (l.size() > 8 && l[7] == '5') lote.append(l);
  ASSERT_EQ(lote.last()[7], '5');
  for (QByteArray& l : lote) l.replace(3, 4, "0002");
  const int linhaLote = int(L.size());
  for (int k = 0; k < lote.size(); ++k) L.insert(linhaLote - 1 + k, lote[k]);
  ASSERT_NO_FATAL_FAILURE(gravaArquivo(L));

  OpcoesBaixaRetorno o;
  o.Arquivo = arquivo;
  o.Conta = QStringLiteral("CONTA1");
  o.TarifaCentro = "DESPESAS";
  o.TarifaPlano = "TARIFAS";
  const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
  const std::string relatorio = r.Relatorio.join('\n').toStdString();
  ASSERT_FALSE(r.Falhou) << relatorio;
  EXPECT_EQ(r.Baixados, pagos.size() - 2) << relatorio;
  EXPECT_TRUE(r.Relatorio.join('\n').contains(
      QStringLiteral(" Linha %1 do arquivo não pôde ser lida: é o header do lote 0002, que traz ").arg(linhaLote)))
      << relatorio;
  EXPECT_TRUE(r.Relatorio.join('\n').contains(QStringLiteral("que é um segmento T da conta \"%1\"")
                                                  .arg(QLatin1String(outraConta))))
      << relatorio;
  for (int i = 0; i < titulos.size(); ++i) {
    const int recno = recebiveis[i];
    const QString linha = valor(QStringLiteral("select concat(tipo,'|',valorreal) from recpag where recno=%1").arg(recno));
    if (pagos.contains(recno) && i != pagas[0] && i != pagas[1])
      EXPECT_EQ(linha, "4|" + QString::number(pagos[recno], 'f', 4)) << i;
    else
      EXPECT_EQ(linha, QStringLiteral("2|0.0000")) << i;
  }
  // Nothing posted for the two: their numbers are their receivables' alone.
  EXPECT_EQ(valor(QStringLiteral("select count(*) from recpag where numerodocumento in ('%1','%2')")
                      .arg(c.banco.primeiro + pagas[0])
                      .arg(c.banco.primeiro + pagas[1])),
            "2");
}

// The lot header's field where FEBRABAN's lot header has the file header's, one
// position further (Banrisul reads its beneficiary from the first lot header); the
// T's account at 24-35 (Santander's at 23-31).
INSTANTIATE_TEST_SUITE_P(
    Bancos, BaixaRetorno240Bancos,
    ::testing::Values(
        Banco240Baixa{{"itau", "240", "341", "ITAU", "0057", "12345-7", "1234512345"}, 60, 12, 59, 12, 24, 12},
        Banco240Baixa{{"santander", "240", "033", "SANTANDER", "4321-9", "013000123-4", "1234567"}, 19, 15, 19, 14, 23, 9},
        Banco240Baixa{{"banrisul", "240", "041", "BANRISUL", "0101", "123456789-1", "123456789"}, 60, 12, 0, 0, 24, 12},
        Banco240Baixa{{"unicred_es", "240", "136", "UNICRED DO BRASIL", "0101-5", "1234567-8", "12345678"}, 60, 14, 59, 14,
                      24, 12},
        Banco240Baixa{{"c6", "240", "336", "C6BANK", "0001-0", "1234567-8", "123456789012"}, 60, 12, 59, 12, 24, 12},
        Banco240Baixa{{"sofisa", "240", "637", "BANCO SOFISA", "1234-5", "1234567-8", "1234567"}, 60, 12, 59, 12, 24, 12},
        Banco240Baixa{{"abc", "240", "246", "ABC BRASIL", "1234-5", "12345678-9", "1234567"}, 34, 20, 33, 20, 24, 12},
        Banco240Baixa{{"brasil", "240", "001", "BANCO DO BRASIL", "1234-5", "98765-X", "", 200, "123456"}, 34, 9, 33, 9,
                      24, 12}),
    [](const ::testing::TestParamInfo<Banco240Baixa>& i) { return std::string(i.param.banco.modulo); });


// A bank of the table above whose return names the beneficiary by its branch and
// account (or the code in the account's place): the field at `de` of the line
// (0 the header, 1 the first detail), of `tamanho` positions.
struct BancoContaBaixa {
  BancoBaixa banco;
  int linha, de, tamanho;
  const char* campo;
  int deFim = 0, tamanhoFim = 0;  // the field's last positions, where it ends elsewhere in the line
  const char* recusaZeros = nullptr;  // the refusal of a field of zeros, where a check before names it
};

void PrintTo(const BancoContaBaixa& B, std::ostream* Saida) { *Saida << B.banco.modulo << ' ' << B.campo; }

class BaixaRetornoContaBancos : public BaixaRetornoDoBanco, public ::testing::WithParamInterface<BancoContaBaixa> {};

// The account's return turned another account's of the same company and bank (the
// field changed to another number, the file otherwise the same): nothing is settled,
// and the user is told whose the file is.
TEST_P(BaixaRetornoContaBancos, RetornoDeOutraContaNaoBaixaNada) {
  const BancoContaBaixa c = GetParam();
  ASSERT_NO_FATAL_FAILURE(prepara(c.banco));
  QList<QByteArray> L = linhasDoArquivo();
  ASSERT_GT(L.size(), c.linha);
  QByteArray& l = L[c.linha];
  const QByteArray campo = l.mid(c.de - 1, c.tamanho);
  ASSERT_FALSE(QByteArray(campo).replace('0', "").trimmed().isEmpty()) << campo.toStdString();
  l.replace(c.de - 1, c.tamanho, outroNumeroBaixa(campo));
  ASSERT_NO_FATAL_FAILURE(gravaArquivo(L));

  OpcoesBaixaRetorno o;
  o.Arquivo = arquivo;
  o.Conta = QStringLiteral("CONTA1");
  const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
  const QString relatorio = r.Relatorio.join('\n');
  EXPECT_TRUE(r.Falhou) << relatorio.toStdString();
  EXPECT_EQ(r.Baixados, 0);
  EXPECT_TRUE(relatorio.contains(QStringLiteral("nada foi baixado"))) << relatorio.toStdString();
  // Only what the file names is told: no empty slot for a branch or account it lacks.
  EXPECT_FALSE(relatorio.contains(QStringLiteral("  "))) << relatorio.toStdString();
  for (int recno : recebiveis)
    EXPECT_EQ(valor(QStringLiteral("select concat(tipo,'|',valorreal) from recpag where recno=%1").arg(recno)),
              QStringLiteral("2|0.0000"))
        << recno;
}

// Itaú's header names the branch at 27-30 and the account at 33-37; Sofisa's first
// detail at 18-21 and 22-29; Banrisul's header the branch at 27-30 and its code, in the
// account's place, at 31-39; Banese's header the account alone at 27-37 (its last 7
// digits at 31-37); Cecred's CNAB 240 file header
// the account at 60-70 (64-70), and Caixa SICOB's at 63-70 (66-70), its segments T
// naming none; Sicoob's CNAB 240 file header its account at 59-70 (66-70); Banco do
// Nordeste's header the branch at 27-30 and the account at 33-39; Bradesco through
// SICOOB's header the branch at 101-104 and the account at 106-112; Banrisul's CNAB
// 240 lot header the branch at 54-58 (55-58: it has four digits) and the account at
// 60-71. Sofisa's account ends at 384, its last figure. The CNAB 240 file header of
// Itaú, C6 and Sofisa, read as FEBRABAN's, the branch at 53-57 (54-57) and the account
// at 59-70 (its last figures, as many as the bank's account has). Banestes's headers
// the account alone (of eleven figures), the CNAB 400 one at 27-37, the CNAB 240 one
// at 59-70 (60-70). Cresol SC/RS's first detail the branch at 25-29 (26-29) and the
// account at 30-36 (32-36). CrediSIS's CNAB 400 header the branch at 27-30 and the
// account at 32-39; its CNAB 240 file header, and Safra's, at 53-57 (54-57) and 59-70
// (63-70). The first detail of Bradesco and C6, read as the common CNAB 400 return,
// the branch at 26-29 and the account at 30-36.
const BancoContaBaixa kAgenciasContasBaixa[] = {
    {{"itau", "400", "341", "ITAU", "0057", "12345-7", "1234512345"}, 0, 27, 4, "agencia"},
    {{"itau", "400", "341", "ITAU", "0057", "12345-7", "1234512345"}, 0, 33, 5, "conta"},
    {{"sofisa", "400", "637", "BANCO SOFISA", "1234-5", "1234567-8", "1234567"}, 1, 18, 4, "agencia"},
    {{"sofisa", "400", "637", "BANCO SOFISA", "1234-5", "1234567-8", "1234567"}, 1, 22, 8, "conta", 384, 1},
    {{"banrisul", "400", "041", "BANRISUL", "0101", "123456789-1", "123456789"}, 0, 27, 4, "agencia"},
    // Its code of zeros is refused first, as another code than the account's.
    {{"banrisul", "400", "041", "BANRISUL", "0101", "123456789-1", "123456789"}, 0, 31, 9, "conta", 0, 0,
     "é do código de beneficiário 000000000"},
    {{"banese", "400", "047", "BANESE", "012-7", "1234567-3", "12345673"}, 0, 31, 7, "conta"},
    {{"cecred", "240", "085", "CECRED", "0101-5", "1234567-8", ""}, 0, 64, 7, "conta"},
    {{"caixa_sicob", "240", "104", "CAIXA", "4019-1", "123456", "87000012345", 100, "1234567", "Caixa SICOB"}, 0, 66,
     5, "conta"},
    {{"sicoob", "240", "756", "SICOOB", "3069-1", "12345-6", "4567890", 100}, 0, 66, 5, "conta"},
    {{"nordeste", "400", "004", "BANCO DO NORDESTE", "0123-4", "1234567-1", "1234567"}, 0, 27, 4, "agencia"},
    {{"nordeste", "400", "004", "BANCO DO NORDESTE", "0123-4", "1234567-1", "1234567"}, 0, 33, 7, "conta"},
    {{"bradesco_sicoob", "400", "237", "BRADESCO", "0123-4", "1234567-8", "1234567", 1000, "", "Bradesco SICOOB"}, 0,
     101, 4, "agencia"},
    {{"bradesco_sicoob", "400", "237", "BRADESCO", "0123-4", "1234567-8", "1234567", 1000, "", "Bradesco SICOOB"}, 0,
     106, 7, "conta"},
    {{"banrisul", "240", "041", "BANRISUL", "0101", "123456789-1", "123456789"}, 1, 55, 4, "agencia"},
    {{"banrisul", "240", "041", "BANRISUL", "0101", "123456789-1", "123456789"}, 1, 60, 12, "conta"},
    {{"itau", "240", "341", "ITAU", "0057", "12345-7", "1234512345"}, 0, 54, 4, "agencia"},
    {{"itau", "240", "341", "ITAU", "0057", "12345-7", "1234512345"}, 0, 66, 5, "conta"},
    {{"c6", "240", "336", "C6BANK", "0001-0", "1234567-8", "123456789012"}, 0, 54, 4, "agencia"},
    {{"c6", "240", "336", "C6BANK", "0001-0", "1234567-8", "123456789012"}, 0, 64, 7, "conta"},
    {{"sofisa", "240", "637", "BANCO SOFISA", "1234-5", "1234567-8", "1234567"}, 0, 54, 4, "agencia"},
    {{"sofisa", "240", "637", "BANCO SOFISA", "1234-5", "1234567-8", "1234567"}, 0, 64, 7, "conta"},
    {{"banestes", "400", "021", "BANESTES", "0001", "12345678901-5", "123456"}, 0, 27, 11, "conta"},
    {{"banestes", "240", "021", "BANESTES", "0001", "12345678901-5", "123456"}, 0, 60, 11, "conta"},
    {{"cresol_scrs", "400", "133", "CRESOL", "01234-5", "0012345-6", "1234567", 2000, "7654321", "Cresol SC/RS"}, 1,
     26, 4, "agencia"},
    {{"cresol_scrs", "400", "133", "CRESOL", "01234-5", "0012345-6", "1234567", 2000, "7654321", "Cresol SC/RS"}, 1,
     32, 5, "conta"},
    {{"credisis", "400", "097", "CREDISIS", "0101", "12345678-9", "555", 1000, "1234"}, 0, 27, 4, "agencia"},
    {{"credisis", "400", "097", "CREDISIS", "0101", "12345678-9", "555", 1000, "1234"}, 0, 32, 8, "conta"},
    {{"credisis", "240", "097", "CREDISIS", "0101-5", "12345678-9", "555", 1000, "1234"}, 0, 54, 4, "agencia"},
    {{"credisis", "240", "097", "CREDISIS", "0101-5", "12345678-9", "555", 1000, "1234"}, 0, 63, 8, "conta"},
    {{"safra", "240", "422", "SAFRA", "1234-0", "12345678-9", "123456789"}, 0, 54, 4, "agencia"},
    {{"safra", "240", "422", "SAFRA", "1234-0", "12345678-9", "123456789"}, 0, 63, 8, "conta"},
    {{"bradesco", "400", "237", "BRADESCO", "1234-5", "12345-6", "4567890"}, 1, 26, 4, "agencia"},
    {{"bradesco", "400", "237", "BRADESCO", "1234-5", "12345-6", "4567890"}, 1, 30, 7, "conta"},
    {{"c6", "400", "336", "C6BANK", "0001-0", "1234567-8", "123456789012"}, 1, 26, 4, "agencia"},
    {{"c6", "400", "336", "C6BANK", "0001-0", "1234567-8", "123456789012"}, 1, 30, 7, "conta"},
};

std::string nomeContaBaixa(const ::testing::TestParamInfo<BancoContaBaixa>& i) {
  return std::string(i.param.banco.modulo) + "_" + i.param.banco.layout + "_" + i.param.campo;
}

INSTANTIATE_TEST_SUITE_P(AgenciaConta, BaixaRetornoContaBancos, ::testing::ValuesIn(kAgenciasContasBaixa),
                         nomeContaBaixa);

// Uniprime Norte's header its agreement as the company code at 27-46 (40-46), for an
// account without a code; CrediSIS's CNAB 400 header its agreement at 41-46 (43-46);
// Caixa SICOB's CNAB 400 header the last seven digits of the beneficiary's code at
// 150-156 (152-156).
INSTANTIATE_TEST_SUITE_P(
    Codigo, BaixaRetornoContaBancos,
    ::testing::Values(
        BancoContaBaixa{{"uniprime_norte", "400", "084", "UNIPRIME", "0101-5", "0012345-6", "", 2000, "7654321"}, 0, 40,
                        7, "convenio"},
        BancoContaBaixa{{"credisis", "400", "097", "CREDISIS", "0101", "12345678-9", "555", 1000, "1234"}, 0, 43, 4,
                        "convenio"},
        BancoContaBaixa{{"caixa_sicob", "400", "104", "CAIXA", "4019-1", "12345-6", "87000012345", 100, "1234567",
                         "Caixa SICOB"},
                        0, 152, 5, "codigo"}),
    nomeContaBaixa);

class BaixaRetornoContaVaziaBancos : public BaixaRetornoContaBancos {};

// The account's return with its branch (or account) field of zeros, then blank: the
// file names no account, and settles nothing of one whose register holds it; the user
// is told what the file holds.
TEST_P(BaixaRetornoContaVaziaBancos, CampoDeZerosOuEmBrancoNaoBaixaContaQueOTem) {
  const BancoContaBaixa c = GetParam();
  ASSERT_NO_FATAL_FAILURE(prepara(c.banco));
  const QList<QByteArray> original = linhasDoArquivo();
  ASSERT_GT(original.size(), c.linha);
  OpcoesBaixaRetorno o;
  o.Arquivo = arquivo;
  o.Conta = QStringLiteral("CONTA1");
  const QString nome = QLatin1String(c.campo) == u"agencia" ? QStringLiteral("agência") : QStringLiteral("conta");
  for (const char vazio : {'0', ' '}) {
    QList<QByteArray> L = original;
    L[c.linha].replace(c.de - 1, c.tamanho, QByteArray(c.tamanho, vazio));
    if (c.deFim > 0) L[c.linha].replace(c.deFim - 1, c.tamanhoFim, QByteArray(c.tamanhoFim, vazio));
    ASSERT_NO_FATAL_FAILURE(gravaArquivo(L));
    const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
    const QString relatorio = r.Relatorio.join('\n');
    EXPECT_TRUE(r.Falhou) << vazio << relatorio.toStdString();
    EXPECT_EQ(r.Baixados, 0);
    const QString recusa = vazio == '0' && c.recusaZeros ? QString::fromUtf8(c.recusaZeros)
                                                         : QStringLiteral("não traz a %1 (\"").arg(nome);
    EXPECT_TRUE(relatorio.contains(recusa)) << relatorio.toStdString();
    EXPECT_TRUE(relatorio.contains(QStringLiteral("nada foi baixado"))) << relatorio.toStdString();
    for (int recno : recebiveis)
      EXPECT_EQ(valor(QStringLiteral("select concat(tipo,'|',valorreal) from recpag where recno=%1").arg(recno)),
                QStringLiteral("2|0.0000"))
          << recno;
  }
}

INSTANTIATE_TEST_SUITE_P(AgenciaConta, BaixaRetornoContaVaziaBancos, ::testing::ValuesIn(kAgenciasContasBaixa),
                         nomeContaBaixa);

// A bank whose return names the beneficiary's account, its digit apart where
// `digitoProprio` (the layout's place of its own), or the number alone.
struct BancoDigitoBaixa {
  BancoBaixa banco;
  bool digitoProprio;
};

void PrintTo(const BancoDigitoBaixa& B, std::ostream* Saida) { *Saida << B.banco.modulo << ' ' << B.banco.layout; }

class BaixaRetornoDigitoBancos : public BaixaRetornoDoBanco, public ::testing::WithParamInterface<BancoDigitoBaixa> {};

// The account's own return read for another account of the branch: the one whose
// number is the file's number without its last figure, that figure its digit (the
// file's 12345-7 is not the account 1234-5), and, where the file gives the digit,
// the one of the same number and another digit. Neither settles anything, and the
// user is told both accounts.
TEST_P(BaixaRetornoDigitoBancos, ContaDeOutroDigitoNaoBaixa) {
  const BancoDigitoBaixa c = GetParam();
  ASSERT_NO_FATAL_FAILURE(prepara(c.banco));
  const QString propria = QLatin1String(c.banco.conta);
  const QString numero = propria.section(u'-', 0, 0), digito = propria.section(u'-', 1);
  QStringList outras{numero.chopped(1) + u'-' + numero.right(1)};
  if (c.digitoProprio) outras << numero + u'-' + QString::number((digito.toInt() + 1) % 10);
  OpcoesBaixaRetorno o;
  o.Arquivo = arquivo;
  o.Conta = QStringLiteral("CONTA1");
  for (const QString& outra : outras) {
    p.executa(QStringLiteral("update conta set numeroconta='%1' where clienteconta='CONTA1'").arg(outra));
    const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
    const QString relatorio = r.Relatorio.join('\n');
    EXPECT_TRUE(r.Falhou) << outra.toStdString() << relatorio.toStdString();
    EXPECT_EQ(r.Baixados, 0) << outra.toStdString();
    EXPECT_TRUE(relatorio.contains(QStringLiteral("conta CONTA1 é da "))) << relatorio.toStdString();
    EXPECT_TRUE(relatorio.contains(QStringLiteral("conta ") + outra + QStringLiteral("; nada foi baixado")))
        << relatorio.toStdString();
    // The file's account as it writes it, with its digit where the layout has one.
    EXPECT_TRUE(relatorio.contains(QRegularExpression(QStringLiteral("é da .*conta 0*%1%2 e a conta CONTA1")
                                                          .arg(numero, c.digitoProprio ? u'-' + digito : QString()))))
        << relatorio.toStdString();
    for (int recno : recebiveis)
      EXPECT_EQ(valor(QStringLiteral("select concat(tipo,'|',valorreal) from recpag where recno=%1").arg(recno)),
                QStringLiteral("2|0.0000"))
          << recno;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bancos, BaixaRetornoDigitoBancos,
    ::testing::Values(
        BancoDigitoBaixa{{"itau", "400", "341", "ITAU", "0057", "12345-7", "1234512345"}, true},
        BancoDigitoBaixa{{"sofisa", "400", "637", "BANCO SOFISA", "1234-5", "1234567-8", "1234567"}, true},
        BancoDigitoBaixa{{"banese", "400", "047", "BANESE", "012-7", "1234567-3", "12345673"}, false},
        BancoDigitoBaixa{{"cecred", "240", "085", "CECRED", "0101-5", "1234567-8", ""}, false},
        BancoDigitoBaixa{{"sicoob", "240", "756", "SICOOB", "3069-1", "12345-6", "4567890", 100}, true},
        BancoDigitoBaixa{{"nordeste", "400", "004", "BANCO DO NORDESTE", "0123-4", "1234567-1", "1234567"}, true},
        BancoDigitoBaixa{{"bradesco_sicoob", "400", "237", "BRADESCO", "0123-4", "1234567-8", "1234567", 1000, "",
                          "Bradesco SICOOB"},
                         true},
        BancoDigitoBaixa{{"banrisul", "240", "041", "BANRISUL", "0101", "123456789-1", "123456789"}, true},
        // Itaú's header has its digit at 72, not where FEBRABAN's has it.
        BancoDigitoBaixa{{"itau", "240", "341", "ITAU", "0057", "12345-7", "1234512345"}, false},
        BancoDigitoBaixa{{"c6", "240", "336", "C6BANK", "0001-0", "1234567-8", "123456789012"}, true},
        BancoDigitoBaixa{{"sofisa", "240", "637", "BANCO SOFISA", "1234-5", "1234567-8", "1234567"}, true},
        BancoDigitoBaixa{{"banestes", "400", "021", "BANESTES", "0001", "12345678901-5", "123456"}, false},
        BancoDigitoBaixa{{"banestes", "240", "021", "BANESTES", "0001", "12345678901-5", "123456"}, false},
        BancoDigitoBaixa{{"cresol_scrs", "400", "133", "CRESOL", "01234-5", "0012345-6", "1234567", 2000, "7654321",
                          "Cresol SC/RS"},
                         true},
        BancoDigitoBaixa{{"credisis", "400", "097", "CREDISIS", "0101", "12345678-9", "555", 1000, "1234"}, true},
        BancoDigitoBaixa{{"credisis", "240", "097", "CREDISIS", "0101-5", "12345678-9", "555", 1000, "1234"}, true},
        BancoDigitoBaixa{{"safra", "240", "422", "SAFRA", "1234-0", "12345678-9", "123456789"}, true},
        BancoDigitoBaixa{{"bradesco", "400", "237", "BRADESCO", "1234-5", "12345-6", "4567890"}, true},
        BancoDigitoBaixa{{"c6", "400", "336", "C6BANK", "0001-0", "1234567-8", "123456789012"}, true}),
    [](const ::testing::TestParamInfo<BancoDigitoBaixa>& i) {
      return std::string(i.param.banco.modulo) + "_" + i.param.banco.layout;
    });

}  // namespace
