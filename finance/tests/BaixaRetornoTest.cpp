// Settlement from a bank's return file on the test server: Sicredi CNAB 400 and 240
// returns written by the python3 reference with every occurrence code settle exactly
// the receivables of the payment codes, once (a second reading and a second
// workstation settle nothing more), whole or not at all (a failure at any statement
// leaves nothing), and only for the account's bank and beneficiary.
#include <QFile>
#include <QPair>
#include <QJsonObject>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

#include "db/UntFuncoesSql.h"
#include "finance/tests/BoletoBancarioTeste.h"
#include "platform/KvBancoConexao.h"
#include "tests/support/KvContadorParadoTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "tests/support/KvMensagemNoLancamentoTeste.h"

using namespace boletobancario;
using kvtest::BoletoBancarioTeste;

namespace {

class BaixaRetorno : public BoletoBancarioTeste {
protected:
  // A return of every code of the layout for the account, the receivables it names
  // (own numbers 500 upward, 100,00 and more each); what each title is.
  QJsonArray retorno(const char* Layout) {
    arquivo = pasta.filePath(QStringLiteral("retorno.ret"));
    const QByteArray saida = referencia({QStringLiteral("sicredi"), QStringLiteral("retorno"), QLatin1String(Layout), arquivo,
                                         QStringLiteral(KV_BOLETO_TESTES "/dados/sicredi.json")});
    const QJsonArray titulos = QJsonDocument::fromJson(saida).array();
    for (int i = 0; i < titulos.size(); ++i)
      recebiveis << recebivel(QStringLiteral("SICREDI1"), QString::number(500 + i), 2, 100 + i);
    return titulos;
  }
  OpcoesBaixaRetorno opcoes() const {
    OpcoesBaixaRetorno o;
    o.Arquivo = arquivo;
    o.Conta = QStringLiteral("SICREDI1");
    return o;
  }
  QStringList recpag() const {
    return linhas("select concat(recno,'|',tipo,'|',ifnull(datapagamento,''),'|',valorreal,'|',ifnull(conciliado,''),'|',"
                  "ifnull(documento,''),'|',ifnull(historico,'')) from recpag order by recno");
  }
  // The receivables the reference says were paid, with what was received.
  QMap<int, QString> pagosDe(const QJsonArray& Titulos) const {
    QMap<int, QString> m;
    for (int i = 0; i < Titulos.size(); ++i)
      if (Titulos[i].toObject().value(u"pagamento").toBool()) m[recebiveis[i]] = Titulos[i].toObject().value(u"pago").toString();
    return m;
  }
  // The file's lines (each still with its "\r"), changed by F and written back.
  void reescreve(const std::function<void(QList<QByteArray>&)>& F) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> l = f.readAll().split('\n');
    f.close();
    F(l);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(l.join('\n'));
  }
  // The options with the fee's destinations given.
  OpcoesBaixaRetorno opcoesComTarifa() const {
    OpcoesBaixaRetorno o = opcoes();
    o.TarifaCentro = "DESPESAS";
    o.TarifaPlano = "TARIFAS";
    return o;
  }
  // The file's bytes, and the file written again from them.
  QByteArray conteudo() const {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void grava(const QByteArray& Bytes) const {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Bytes);
  }
  // The index of the first title of the code.
  static int titulo(const QJsonArray& Titulos, const char* Codigo) {
    for (int i = 0; i < Titulos.size(); ++i)
      if (Titulos[i].toObject().value(u"codigo").toString() == QLatin1String(Codigo)) return i;
    return -1;
  }
  // The lines of the segments of the i-th title of a CNAB 240 file (from its T to the
  // next T or the lot's trailer).
  static QPair<int, int> segmentos(const QList<QByteArray>& L, int Titulo) {
    int k = -1, de = -1;
    for (int i = 1; i < L.size(); ++i) {
      const bool t = L[i].size() > 13 && L[i][7] == '3' && L[i][13] == 'T';
      if (de >= 0 && (t || L[i].size() < 8 || L[i][7] != '3')) return {de, i};
      if (t && ++k == Titulo) de = i;
    }
    return {de, int(L.size())};
  }
  QString arquivo;
  QList<int> recebiveis;
};

// A paid line the file holds twice is settled once: the fee is posted once, the
// repeat "encontra-se baixado", for CNAB 400 and 240 alike.
TEST_F(BaixaRetorno, LinhaPagaRepetidaBaixaUmaVez) {
  for (const char* layout : {"400", "240"}) {
    SCOPED_TRACE(layout);
    p.executa("delete from recpag");
    recebiveis.clear();
    const QJsonArray titulos = retorno(layout);
    const int i06 = titulo(titulos, "06");
    ASSERT_GE(i06, 0);
    reescreve([&](QList<QByteArray>& L) {
      if (QLatin1String(layout) == u"400") {
        L.insert(i06 + 2, L[i06 + 1]);
      } else {
        const auto [de, ate] = segmentos(L, i06);
        ASSERT_GT(de, 0);
        const QList<QByteArray> copia = L.mid(de, ate - de);
        for (int k = copia.size() - 1; k >= 0; --k) L.insert(ate, copia[k]);
      }
    });
    OpcoesBaixaRetorno o = opcoes();
    o.TarifaCentro = "DESPESAS";
    o.TarifaPlano = "TARIFAS";
    const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
    ASSERT_FALSE(r.Falhou) << r.Relatorio.join('\n').toStdString();
    const int pagos = int(pagosDe(titulos).size());
    EXPECT_EQ(r.Baixados, pagos) << r.Relatorio.join('\n').toStdString();
    EXPECT_EQ(valor("select count(*) from recpag where tipo=4"), QString::number(pagos));
    EXPECT_EQ(valor("select count(*) from recpag where tipo=3"), QString::number(pagos));
    EXPECT_EQ(r.Relatorio.filter(" Título encontra-se baixado número:" + QString::number(500 + i06)).size(), 1);
  }
}

// A file of another beneficiary code of the same bank and document, or one whose
// header has no document (zeros), settles nothing and says what differs. The code
// is checked whatever the account's agreement holds, even the file's own code: only
// a bank whose return names the agreement in place of the code is read by it.
TEST_F(BaixaRetorno, ArquivoDeOutroCodigoOuSemDocumentoRecusado) {
  retorno("400");
  const QStringList antes = recpag();
  ResultadoBaixaRetorno r;
  for (const char* convenio : {"", "12345", "0012345"}) {
    SCOPED_TRACE(convenio);
    p.executa(QStringLiteral("update conta set codigocedente='54321',convenio='%1' where clienteconta='SICREDI1'")
                  .arg(QLatin1String(convenio)));
    r = LerRetornoBaixa(sessao(), opcoes());
    EXPECT_TRUE(r.Falhou);
    EXPECT_TRUE(r.Relatorio.join('|').contains("é do código de beneficiário 12345 e a conta SICREDI1 é do código 54321"))
        << r.Relatorio.join('|').toStdString();
    EXPECT_EQ(recpag(), antes);
  }
  p.executa("update conta set codigocedente='12345',convenio='' where clienteconta='SICREDI1'");
  reescreve([](QList<QByteArray>& L) { L[0].replace(31, 14, QByteArray(14, '0')); });
  r = LerRetornoBaixa(sessao(), opcoes());
  EXPECT_TRUE(r.Falhou);
  EXPECT_TRUE(r.Relatorio.join('|').contains("não traz o CNPJ/CPF do beneficiário (\"00000000000000\")"))
      << r.Relatorio.join('|').toStdString();
  EXPECT_EQ(recpag(), antes);
}

// Two returns glued into one file, the second with a header of its own for
// another beneficiary (CNAB 400) or agreement (CNAB 240): the file is refused
// whole, the second header's line named, and nothing is settled.
TEST_F(BaixaRetorno, DoisRetornosNumSoArquivoRecusados) {
  for (const char* layout : {"400", "240"}) {
    SCOPED_TRACE(layout);
    p.executa("delete from recpag");
    recebiveis.clear();
    retorno(layout);
    const QStringList antes = recpag();
    int segundoHeader = 0;
    reescreve([&](QList<QByteArray>& L) {
      while (!L.isEmpty() && L.last().isEmpty()) L.removeLast();
      QList<QByteArray> outro = L;
      if (QLatin1String(layout) == u"400") {
        const qsizetype codigo = outro[0].indexOf("12345");
        ASSERT_GT(codigo, 0);
        outro[0].replace(codigo, 5, "99999");
      } else {
        // The agreement's positions of the file header (33-52).
        outro[0].replace(32, 20, QByteArray("CONVENIO9999").leftJustified(20, ' '));
      }
      segundoHeader = int(L.size()) + 1;
      L += outro;
      L.append(QByteArray());
    });
    const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), opcoes());
    EXPECT_TRUE(r.Falhou);
    EXPECT_EQ(r.Baixados, 0);
    EXPECT_TRUE(r.Relatorio.join('|').contains(QStringLiteral("linha %1, posição %2: um header de arquivo fora da "
                                                              "primeira linha; o arquivo traz mais de um retorno")
                                                   .arg(segundoHeader)
                                                   .arg(QLatin1String(layout) == u"400" ? 1 : 8)))
        << r.Relatorio.join('|').toStdString();
    EXPECT_EQ(recpag(), antes);
  }
}

// A second lot under the file's one header, its lot header naming another
// beneficiary (code 99999 at positions 34-38), holding the payment of 503 (103,00 and
// its fee): nothing of it is settled or posted and the lot is named, while the file's
// own lot settles. The same lot naming the file's beneficiary (12345) settles 503.
TEST_F(BaixaRetorno, Cnab240LoteDeOutroBeneficiarioNaoBaixa) {
  const QJsonArray titulos = retorno("240");
  ASSERT_FALSE(titulos[3].toObject().value(u"pagamento").toBool());
  const OpcoesBaixaRetorno o = opcoesComTarifa();
  const QByteArray original = conteudo();
  for (const char* codigo : {"99999", "12345"}) {
    SCOPED_TRACE(codigo);
    int linhaLote = 0;
    ASSERT_NO_FATAL_FAILURE(grava(original));
    reescreve([&](QList<QByteArray>& L) {
      while (!L.isEmpty() && L.last().isEmpty()) L.removeLast();
      // Title 503 paid (code 06, 103,00 received) and taken out of lot 0001.
      const auto [de, ate] = segmentos(L, 3);
      ASSERT_EQ(ate - de, 2);
      QList<QByteArray> lote = L.mid(de, 2);
      L.remove(de, 2);
      lote[0].replace(15, 2, "06");
      lote[1].replace(77, 15, "000000000010300").replace(92, 15, "000000000010300");
      QByteArray header = L[1];
      header.replace(33, 5, codigo);
      lote.prepend(header);
      QByteArray trailer;
      for (const QByteArray& l : L)
        if (l.size() > 8 && l[7] == '5') trailer = l;
      ASSERT_FALSE(trailer.isEmpty());
      lote.append(trailer);
      for (QByteArray& l : lote) l.replace(3, 4, "0002");
      linhaLote = int(L.size());  // the lot header's line: where the file trailer stood
      for (int k = 0; k < lote.size(); ++k) L.insert(linhaLote - 1 + k, lote[k]);
      L.append(QByteArray());
    });
    const QStringList antes = recpag();
    const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
    ASSERT_FALSE(r.Falhou) << r.Relatorio.join('\n').toStdString();
    const QString t = r.Relatorio.join('\n');
    const QString baixa503 = valor(QStringLiteral("select concat(tipo,'|',valorreal) from recpag where recno=%1").arg(recebiveis[3]));
    const QString tarifa503 = valor("select count(*) from recpag where numerodocumento='503' and tipo=3");
    if (QLatin1String(codigo) == u"99999") {
      EXPECT_EQ(r.Baixados, 2) << t.toStdString();  // 06 and 17 of lot 0001
      EXPECT_TRUE(t.contains(QStringLiteral(" Linha %1 do arquivo não pôde ser lida: é o header do lote 0002, que traz o "
                                            "código do beneficiário \"99999\" e o header do arquivo \"12345\": o lote é de "
                                            "outro beneficiário e nenhum título dele foi baixado")
                                 .arg(linhaLote)))
          << t.toStdString();
      EXPECT_TRUE(t.contains(QStringLiteral(" Título não baixado, recusada a leitura da linha %1, que é o header do lote "
                                            "0002, de outro beneficiário\n    Nosso número lido: 503")
                                 .arg(linhaLote)))
          << t.toStdString();
      EXPECT_EQ(baixa503, "2|0.0000");
      EXPECT_EQ(tarifa503, "0");
      // Lot 0001 settled, and nothing else written.
      QStringList depois = recpag();
      EXPECT_EQ(depois.size(), antes.size() + 2);  // the fees of 502 and 510
      EXPECT_EQ(valor("select count(*) from recpag where tipo=4"), "2");
    } else {
      EXPECT_EQ(r.Baixados, 1) << t.toStdString();
      EXPECT_FALSE(t.contains("lote 0002")) << t.toStdString();
      EXPECT_EQ(baixa503, "4|103.0000");
      EXPECT_EQ(tarifa503, "1");
    }
  }
}

// A segment T naming another branch (18-22) or account (24-35) than the account's:
// its title is not settled, no fee is posted and its line is named; the T naming the
// account's own branch and account settles.
TEST_F(BaixaRetorno, Cnab240SegmentoTDeOutraContaNaoBaixa) {
  const QJsonArray titulos = retorno("240");
  const int i06 = titulo(titulos, "06");
  ASSERT_GE(i06, 0);
  const OpcoesBaixaRetorno o = opcoesComTarifa();
  const QByteArray original = conteudo();
  struct Caso {
    int de;
    const char* texto;
    const char* relatorio;  // empty: settled
  };
  const Caso casos[] = {{18, "00999", "é um segmento T da agência \"00999\" e o cedente é da agência 0710"},
                        {24, "000000099999", "é um segmento T da conta \"000000099999\" e o cedente é da conta"},
                        {18, "00710", ""},
                        {24, "000000012345", ""}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    ASSERT_NO_FATAL_FAILURE(grava(original));
    int linhaT = 0;
    reescreve([&](QList<QByteArray>& L) {
      linhaT = segmentos(L, i06).first;
      L[linhaT].replace(c.de - 1, int(std::strlen(c.texto)), c.texto);
      ++linhaT;
    });
    const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
    ASSERT_FALSE(r.Falhou) << r.Relatorio.join('\n').toStdString();
    const QString t = r.Relatorio.join('\n');
    const QString baixa = valor(QStringLiteral("select tipo from recpag where recno=%1").arg(recebiveis[i06]));
    const QString tarifas = valor(QStringLiteral("select count(*) from recpag where numerodocumento='%1' and tipo=3").arg(500 + i06));
    if (*c.relatorio) {
      EXPECT_TRUE(t.contains(QStringLiteral(" Título não baixado, recusada a leitura da linha %1, que ").arg(linhaT) +
                             QString::fromUtf8(c.relatorio)))
          << t.toStdString();
      EXPECT_EQ(baixa, "2");
      EXPECT_EQ(tarifas, "0");
    } else {
      EXPECT_FALSE(t.contains("segmento T")) << t.toStdString();
      EXPECT_EQ(baixa, "4");
      EXPECT_EQ(tarifas, "1");
      p.executa(QStringLiteral("update recpag set tipo=2,valorreal=0 where recno=%1").arg(recebiveis[i06]));
      p.executa(QStringLiteral("delete from recpag where numerodocumento='%1' and tipo=3").arg(500 + i06));
    }
  }
}

// A field of a line that is no number refuses that line, named by its number and
// positions; a line that cannot be read at all is named; an amount beyond what the
// receivables hold is refused; the other titles are settled.
TEST_F(BaixaRetorno, LinhasQueNaoSaoLidasSaoNomeadas) {
  struct Caso {
    const char* nome;
    int de;  // 0: a line of 0xFF bytes before the trailer
    const char* texto;
    const char* relatorio;
  };
  const Caso casos[] = {
      {"letra no valor", 254, "000000001O242", "linha %1, posições 254 a 266: o valor \"000000001O242\" não é um número"},
      {"sinal no valor", 254, "-000000001242", "linha %1, posições 254 a 266: o valor \"-000000001242\" não é um número"},
      {"letra no nosso número", 48, "00000O5", "o nosso número"},
      {"valor grande demais", 254, "9999999999999", "o valor recebido de 99.999.999.999,99 não cabe no contas a receber"},
      {"linha de bytes 0xFF", 0, "", " Linha %1 do arquivo não pôde ser lida: o tipo de registro"},
      // A control byte where the line is blank: the line is unreadable, its title unsettled.
      {"ctrl-z na posição 11", 11, "\x1A", "recusada a leitura da linha %1, que tem caracteres que um arquivo"},
      {"tab na posição 321", 321, "\t", "recusada a leitura da linha %1, que tem caracteres que um arquivo"},
      // A day that does not exist is no date left out.
      {"data que não existe", 111, "310226", "linha %1, posições 111 a 116: a data \"310226\" não existe"},
      {"crédito em dia que não existe", 329, "20260231", "linha %1, posições 329 a 336: a data \"20260231\" não existe"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from recpag");
    recebiveis.clear();
    const QJsonArray titulos = retorno("400");
    const int i06 = titulo(titulos, "06");
    int linha = i06 + 2;
    reescreve([&](QList<QByteArray>& L) {
      if (c.de == 0) {
        int trailer = int(L.size()) - 1;
        while (trailer > 0 && L[trailer].trimmed().isEmpty()) --trailer;
        linha = trailer + 1;
        L.insert(trailer, QByteArray(400, '\xFF') + '\r');
      } else {
        L[i06 + 1].replace(c.de - 1, int(strlen(c.texto)), c.texto);
      }
    });
    const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), opcoes());
    ASSERT_FALSE(r.Falhou) << r.Relatorio.join('\n').toStdString();
    const QString t = r.Relatorio.join('\n');
    EXPECT_TRUE(t.contains(QString::fromUtf8(c.relatorio).arg(linha))) << t.toStdString();
    // One line refused is not the file refused: the other titles were settled.
    EXPECT_FALSE(t.contains("o arquivo foi recusado")) << t.toStdString();
    EXPECT_EQ(r.Baixados, c.de == 0 ? 3 : 2) << t.toStdString();
    EXPECT_EQ(valor(QStringLiteral("select tipo from recpag where recno=%1").arg(recebiveis[i06])), c.de == 0 ? "4" : "2");
    EXPECT_EQ(valor("select max(valorreal) < 1000 from recpag"), "1");
  }
}

// What the payer paid is bounded as the credit is: a title whose credit and fee each
// fit but would be settled at more than the receivables hold (the credit with the fee
// posted apart) is refused by its payment, never written cut to the column.
TEST_F(BaixaRetorno, ValorPagoGrandeDemaisNaoBaixa) {
  const QJsonArray titulos = retorno("240");
  const int i06 = titulo(titulos, "06");
  ASSERT_GE(i06, 0);
  reescreve([&](QList<QByteArray>& L) {
    const int de = segmentos(L, i06).first;
    ASSERT_EQ(L[de + 1][13], 'U');
    L[de].replace(198, 15, "000900000000000");      // the fee, 9.000.000.000,00
    L[de + 1].replace(77, 15, "099999999999999");   // paid
    L[de + 1].replace(92, 15, "000900000000000");   // credited
  });
  const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), opcoesComTarifa());
  const QString t = r.Relatorio.join('\n');
  ASSERT_FALSE(r.Falhou) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral(" Boleto número %1 não foi baixado: o valor pago de 999.999.999.999,99 não cabe "
                                        "no contas a receber")
                             .arg(500 + i06)))
      << t.toStdString();
  EXPECT_EQ(valor(QStringLiteral("select concat(tipo,'|',valorreal) from recpag where recno=%1").arg(recebiveis[i06])),
            "2|0.0000");
  EXPECT_EQ(valor(QStringLiteral("select count(*) from recpag where tipo=3 and numerodocumento='%1'").arg(500 + i06)),
            "0");
}

// A CNAB 240 paid segment U whose segment T is missing is named with its line and
// amount and settles nothing; nor does the title the lone U would have been read
// into (it once vanished from the report).
TEST_F(BaixaRetorno, Cnab240SegmentoSemOParENomeadoENaoBaixa) {
  const QJsonArray titulos = retorno("240");
  const int i06 = titulo(titulos, "06"), i17 = titulo(titulos, "17");
  ASSERT_GE(i06, 1);
  int linhaU = 0;
  QString pagoU;
  reescreve([&](QList<QByteArray>& L) {
    const int de = segmentos(L, i06).first;
    ASSERT_EQ(L[de + 1][13], 'U');
    pagoU = QString::number(L[de + 1].mid(77, 15).toLongLong() / 100.0, 'f', 2).replace(u'.', u',');
    L.removeAt(de);
    linhaU = de + 1;
  });
  const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), opcoes());
  ASSERT_FALSE(r.Falhou) << r.Relatorio.join('\n').toStdString();
  const QString t = r.Relatorio.join('\n');
  EXPECT_TRUE(t.contains(QStringLiteral(" Linha %1 do arquivo não pôde ser lida: é um segmento U sem o segmento T do "
                                        "seu título (valor pago %2), nada foi baixado por ele")
                             .arg(linhaU)
                             .arg(pagoU)))
      << t.toStdString();
  EXPECT_EQ(r.Baixados, 1) << t.toStdString();
  EXPECT_EQ(valor(QStringLiteral("select tipo from recpag where recno=%1").arg(recebiveis[i06])), "2");
  EXPECT_EQ(valor(QStringLiteral("select tipo from recpag where recno=%1").arg(recebiveis[i06 - 1])), "2");
  EXPECT_EQ(valor(QStringLiteral("select tipo from recpag where recno=%1").arg(recebiveis[i17])), "4");
}

// The credit date may be the next working day (what the bank sends for a payment of
// today), not later: the rule of a settlement by hand.
TEST_F(BaixaRetorno, DataDeCreditoAteOProximoDiaUtil) {
  const QJsonArray titulos = retorno("400");
  const int i06 = titulo(titulos, "06"), i15 = titulo(titulos, "15");
  reescreve([&](QList<QByteArray>& L) {
    L[i06 + 1].replace(328, 8, "20260303");
    L[i15 + 1].replace(328, 8, "20260304");
  });
  OpcoesBaixaRetorno o = opcoes();
  o.UsarDataCredito = true;
  const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
  ASSERT_FALSE(r.Falhou);
  EXPECT_EQ(r.Baixados, 2) << r.Relatorio.join('\n').toStdString();
  EXPECT_EQ(valor(QStringLiteral("select concat(tipo,'|',datapagamento) from recpag where recno=%1").arg(recebiveis[i06])),
            "4|2026-03-03");
  EXPECT_EQ(valor(QStringLiteral("select tipo from recpag where recno=%1").arg(recebiveis[i15])), "2");
  EXPECT_TRUE(r.Relatorio.join('\n').contains(
      QStringLiteral(" Boleto número %1 com data de pagamento 04/03/2026 depois do próximo dia útil (03/03/2026): não foi baixado")
          .arg(500 + i15)))
      << r.Relatorio.join('\n').toStdString();
}

TEST_F(BaixaRetorno, Cnab400BaixaOsPagamentosUmaVez) {
  const QJsonArray titulos = retorno("400");
  const SessaoFinanceiro s = sessao();
  const ResultadoBaixaRetorno r = LerRetornoBaixa(s, opcoes());
  ASSERT_FALSE(r.Falhou) << r.Relatorio.join('\n').toStdString();
  const QMap<int, QString> pagos = pagosDe(titulos);
  EXPECT_EQ(pagos.size(), 3);  // 06, 15 and 17
  EXPECT_EQ(r.Baixados, 3);
  for (int recno : recebiveis) {
    const QString linha = valor(QStringLiteral("select concat(tipo,'|',ifnull(datapagamento,''),'|',valorreal,'|',"
                                               "ifnull(conciliado,'')) from recpag where recno=%1").arg(recno));
    if (pagos.contains(recno))
      EXPECT_EQ(linha, "4|2026-03-02|" + QString::number(pagos[recno].toDouble(), 'f', 4) + "|SIM") << recno;
    else
      EXPECT_TRUE(linha.startsWith("2||0.0000|")) << recno << linha.toStdString();
  }
  // Nothing but the receivables: no fee or interest rows without destinations.
  EXPECT_EQ(valor("select count(*) from recpag"), QString::number(recebiveis.size()));
  EXPECT_TRUE(r.Relatorio.contains(" Localizado Boleto número:" + QString::number(500 + 2)));
  // Read again: each paid title "encontra-se baixado", nothing written.
  const QStringList antes = recpag();
  const ResultadoBaixaRetorno outra = LerRetornoBaixa(s, opcoes());
  EXPECT_EQ(outra.Baixados, 0);
  EXPECT_EQ(outra.Relatorio.filter("Título encontra-se baixado número:").size(), 3);
  EXPECT_EQ(recpag(), antes);
  // The log holds the report after the commit.
  EXPECT_EQ(valor("select count(*) from lg032026 where operacao='Baixa Banco Automática' and detalhe like "
                  "'%Arquivo:%retorno.ret\n%número:502%'"),
            "2")
      << linhas("select concat(operacao,'|',left(detalhe,90)) from lg032026").join('\n').toStdString();
}

TEST_F(BaixaRetorno, Cnab240ComTarifaEJurosETotais) {
  const QJsonArray titulos = retorno("240");
  OpcoesBaixaRetorno o = opcoes();
  o.JurosCentro = "RECEITAS";
  o.JurosPlano = "JUROS";
  o.TarifaCentro = "DESPESAS";
  o.TarifaPlano = "TARIFAS";
  o.Interpretar = true;
  o.UsarDataCredito = true;
  const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
  ASSERT_FALSE(r.Falhou) << r.Relatorio.join('\n').toStdString();
  const QMap<int, QString> pagos = pagosDe(titulos);
  EXPECT_EQ(pagos.size(), 2);  // 06 and 17
  // Interest given apart: each settled at its forecast value.
  for (auto it = pagos.begin(); it != pagos.end(); ++it)
    EXPECT_EQ(valor(QStringLiteral("select concat(tipo,'|',valorreal) from recpag where recno=%1").arg(it.key())),
              "4|" + valor(QStringLiteral("select valorprevisto from recpag where recno=%1").arg(it.key())));
  EXPECT_EQ(linhas("select concat(tipo,'|',valorreal,'|',custoprincipal,'|',custosecundario,'|',formapagamento,'|',"
                   "numerodocumento,'|',historico) from recpag where historico like '%Baixa Automática' order by recno"),
            (QStringList{"3|1.9000|DESPESAS|TARIFAS|DINHEIRO|502|Tarifa Bancária lançada por Baixa Automática",
                         "4|2.5000|RECEITAS|JUROS|DINHEIRO|502|Juros pago por cliente lançada por Baixa Automática",
                         "3|1.9000|DESPESAS|TARIFAS|DINHEIRO|510|Tarifa Bancária lançada por Baixa Automática",
                         "4|2.5000|RECEITAS|JUROS|DINHEIRO|510|Juros pago por cliente lançada por Baixa Automática"}));
  EXPECT_EQ(linhas("select documento from recpag where historico like '%Baixa Automática' and documento not like 'DC-%'"),
            QStringList{});
  const int totais = int(r.Relatorio.indexOf("Totais por ocorrências:"));
  ASSERT_GT(totais, 0);
  EXPECT_EQ(r.Relatorio[totais - 1], QString(42, u'-'));
  EXPECT_TRUE(r.Relatorio.contains(" [06-Liquidação]"));
  EXPECT_TRUE(r.Relatorio.contains(" Código Ocorrência banco: 06"));
  EXPECT_TRUE(r.Relatorio.mid(totais).contains("06 = 1"));
  EXPECT_TRUE(r.Relatorio.mid(totais).contains("17 = 1"));
  EXPECT_FALSE(r.Relatorio.mid(totais).join('|').contains("91 = "));
  // Read again: the interest and fee entries the settlement wrote with the titles'
  // numbers are no second titles; each title "encontra-se baixado".
  const QStringList antes = recpag();
  const ResultadoBaixaRetorno outra = LerRetornoBaixa(sessao(), o);
  ASSERT_FALSE(outra.Falhou) << outra.Relatorio.join('\n').toStdString();
  EXPECT_EQ(outra.Baixados, 0);
  EXPECT_EQ(outra.Relatorio.filter("Título encontra-se baixado número:").size(), 2) << outra.Relatorio.join('\n').toStdString();
  EXPECT_TRUE(outra.Relatorio.filter("mais de um título").isEmpty()) << outra.Relatorio.join('\n').toStdString();
  EXPECT_EQ(recpag(), antes);
}

// A failure at each statement of the settlement: nothing is written and the report
// says so.
TEST_F(BaixaRetorno, FalhaEmQualquerComandoNaoDeixaNada) {
  retorno("400");
  OpcoesBaixaRetorno o = opcoes();
  o.JurosCentro = o.JurosPlano = o.TarifaCentro = o.TarifaPlano = "X";
  const QStringList antes = recpag();
  int total = 0;
  kv::teste::defineFalhaLancamento([&](const QString&) {
    ++total;
    return 0;
  });
  ASSERT_FALSE(LerRetornoBaixa(sessao(), o).Falhou);
  kv::teste::defineFalhaLancamento({});
  ASSERT_GE(total, 3);  // the lock of the receivables, the entries' numbers and the settled titles at least
  p.executa("delete from recpag where historico like '%Baixa Automática'");
  p.executa("update recpag set tipo=2,datapagamento=null,valorreal=0,conciliado=null");
  for (int k = 1; k <= total; ++k) {
    int n = 0;
    kv::teste::defineFalhaLancamento([&](const QString&) { return ++n == k ? 1064 : 0; });
    const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
    kv::teste::defineFalhaLancamento({});
    EXPECT_TRUE(r.Falhou) << k;
    EXPECT_EQ(r.Relatorio.value(0), " A baixa foi desfeita, nenhum título foi baixado:") << k;
    EXPECT_EQ(recpag(), antes) << k;
  }
}

// The entries go in batches of their own statement: one the table refuses (as
// it refuses a value too long for its column) undoes the settled titles and the
// numbers with it.
TEST_F(BaixaRetorno, LancamentoRecusadoDesfazABaixaInteira) {
  retorno("400");
  OpcoesBaixaRetorno o = opcoes();
  o.JurosCentro = o.JurosPlano = o.TarifaCentro = o.TarifaPlano = "X";
  const QStringList antes = recpag();
  const QString contador = p.valor("select concat(ifnull(NumDocumento,0)) from contador");
  // The table refuses the fee and interest entries as it refuses a value too
  // long for its column.
  p.executa("drop trigger if exists recusa_lancamento_baixa");
  p.executa("create trigger recusa_lancamento_baixa before insert on recpag for each row "
            "if new.historico like '%Baixa Automática' then signal sqlstate '22001' set message_text='Data too long'; "
            "end if");
  const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
  p.executa("drop trigger recusa_lancamento_baixa");
  EXPECT_TRUE(r.Falhou);
  EXPECT_EQ(r.Relatorio.value(0), " A baixa foi desfeita, nenhum título foi baixado:");
  // Refused by the table, not by a check before the entries.
  EXPECT_TRUE(r.Relatorio.join(u'|').contains(QStringLiteral("Data too long"))) << r.Relatorio.join(u'|').toStdString();
  EXPECT_EQ(recpag(), antes);
  EXPECT_EQ(p.valor("select concat(ifnull(NumDocumento,0)) from contador"), contador);
}

// The fee and interest entries' numbers cannot be drawn (the counter refuses to
// move), drawn in one block or one at a time: no window waits on the user while
// the settlement holds the titles, the report says the settlement was undone
// and why, and nothing is settled.
TEST_F(BaixaRetorno, LancamentoSemNumeroDesfazABaixaENomeiaOMotivo) {
  retorno("400");
  OpcoesBaixaRetorno o = opcoes();
  o.JurosCentro = o.JurosPlano = o.TarifaCentro = o.TarifaPlano = "X";
  const QStringList antes = recpag();
  for (const bool passoAPasso : {false, true}) {
    SCOPED_TRACE(passoAPasso ? "um a um" : "em bloco");
    kv::teste::definePassoAPassoBaixa(passoAPasso);
    const kvtest::ContadorParado parado{p, "NumDocumento"};
    kvtest::MensagemNoLancamento janelas;
    const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
    parado.Solta();
    kv::teste::definePassoAPassoBaixa(false);
    EXPECT_TRUE(r.Falhou);
    EXPECT_FALSE(janelas.algumAberto());
    EXPECT_EQ(r.Relatorio.value(0), " A baixa foi desfeita, nenhum título foi baixado:");
    EXPECT_TRUE(r.Relatorio.value(1).contains(QStringLiteral("Não foi possível numerar o lançamento de ")) &&
                r.Relatorio.value(1).contains(QStringLiteral(": ")) &&
                r.Relatorio.value(1).contains(QStringLiteral("contador fora do ar")))
        << r.Relatorio.join(u'|').toStdString();
    EXPECT_EQ(recpag(), antes);
  }
}

// The fee and interest entries are written with the centre and plan typed, past
// the entries' rules: one not registered for its side (interest is received, the
// fee paid) refuses the file before it is read, nothing settled and no number used.
TEST_F(BaixaRetorno, DestinoDeTarifaOuJurosNaoCadastradoRecusaOArquivo) {
  retorno("400");
  const struct {
    std::function<void(OpcoesBaixaRetorno&)> muda;
    const char* motivo;
  } casos[] = {
      {[](OpcoesBaixaRetorno& x) { x.TarifaPlano = "TARIFA"; },
       "Plano de Contas [TARIFA] não está cadastrado para despesas (Lançamento de Tarifa); nada foi baixado"},
      {[](OpcoesBaixaRetorno& x) { x.TarifaCentro = "RECEITAS"; },
       "Centro de Resultado [RECEITAS] não está cadastrado para despesas (Lançamento de Tarifa); nada foi baixado"},
      {[](OpcoesBaixaRetorno& x) { x.JurosCentro = "DESPESAS"; },
       "Centro de Resultado [DESPESAS] não está cadastrado para receitas (Lançamento de Juros); nada foi baixado"},
      {[](OpcoesBaixaRetorno& x) { x.JurosPlano = "MORA"; },
       "Plano de Contas [MORA] não está cadastrado para receitas (Lançamento de Juros); nada foi baixado"},
  };
  const QStringList antes = recpag();
  const QString contador = p.valor("select concat(ifnull(NumDocumento,0)) from contador");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.motivo);
    OpcoesBaixaRetorno o = opcoesComTarifa();
    o.JurosCentro = "RECEITAS";
    o.JurosPlano = "JUROS";
    c.muda(o);
    const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
    EXPECT_TRUE(r.Falhou);
    EXPECT_EQ(r.Baixados, 0);
    EXPECT_TRUE(r.Relatorio.join(u'|').contains(QString::fromUtf8(c.motivo))) << r.Relatorio.join(u'|').toStdString();
    EXPECT_EQ(recpag(), antes);
    EXPECT_EQ(p.valor("select concat(ifnull(NumDocumento,0)) from contador"), contador);
  }
  // A group with one of the two empty writes no entries: what the other holds
  // (a shop's preset no longer registered) does not stop the settlement.
  OpcoesBaixaRetorno o = opcoes();
  o.TarifaCentro = "RECEITAS";
  o.JurosPlano = "MORA";
  const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
  EXPECT_FALSE(r.Falhou) << r.Relatorio.join(u'|').toStdString();
  EXPECT_GT(r.Baixados, 0);
  EXPECT_EQ(p.valor("select count(*) from recpag where historico like '%Baixa Automática'"), "0");
}

// The destinations passed the check before the file was read when 12, as the
// settlement's posting begins, moves the fee's centre to the revenue side or
// renames the interest's plan: the settlement is undone, naming it.
TEST_F(BaixaRetorno, DestinoDeTarifaOuJurosMudadoEmOutraEstacaoDesfazABaixa) {
  retorno("400");
  kvtest::DuasEstacoes e(p.amb);
  const struct {
    const char *muda, *desfaz, *motivo;
  } casos[] = {
      {"update ccustop set tipox='R' where descricao='DESPESAS'", "update ccustop set tipox='D' where descricao='DESPESAS'",
       "Centro de Resultado [DESPESAS] não está cadastrado para despesas (excluído ou alterado em outra estação)"},
      {"update ccustos set descricao='JUROS X' where descricao='JUROS'",
       "update ccustos set descricao='JUROS' where descricao='JUROS X'",
       "Plano de Contas [JUROS] não está cadastrado para receitas (excluído ou alterado em outra estação)"},
  };
  const QStringList antes = recpag();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.muda);
    OpcoesBaixaRetorno o = opcoesComTarifa();
    o.JurosCentro = "RECEITAS";
    o.JurosPlano = "JUROS";
    ResultadoBaixaRetorno r;
    {
      kvtest::AntesDoComando outra([](const QString&) { return true; }, [&] { e.B.executa(QString::fromUtf8(c.muda)); });
      r = LerRetornoBaixa(sessao(), o);
      EXPECT_TRUE(outra.disparou());
    }
    e.B.executa(QString::fromUtf8(c.desfaz));
    EXPECT_TRUE(r.Falhou);
    EXPECT_TRUE(r.Relatorio.join(u'|').contains(QString::fromUtf8(c.motivo))) << r.Relatorio.join(u'|').toStdString();
    EXPECT_EQ(recpag(), antes);
  }
}

TEST_F(BaixaRetorno, ArquivoDeOutroBancoOuBeneficiarioRecusado) {
  retorno("400");
  const QStringList antes = recpag();
  OpcoesBaixaRetorno o = opcoes();
  o.Conta = "BRADESCO1";
  ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), o);
  EXPECT_TRUE(r.Falhou);
  EXPECT_TRUE(r.Relatorio.join('|').contains("é um retorno do banco Sicredi e a conta BRADESCO1 é do banco BRADESCO"))
      << r.Relatorio.join('|').toStdString();
  p.executa("update conta set cpfcnpj='11444777000161' where clienteconta='SICREDI1'");
  r = LerRetornoBaixa(sessao(), opcoes());
  EXPECT_TRUE(r.Falhou);
  EXPECT_TRUE(r.Relatorio.join('|').contains("é do beneficiário de CNPJ/CPF 11.222.333/0001-81"));
  EXPECT_EQ(recpag(), antes);
}

// A paid title with nothing received, an own number held twice, a number of no
// receivable.
TEST_F(BaixaRetorno, ValorZeradoNumeroRepetidoENaoLocalizado) {
  const QJsonArray titulos = retorno("400");
  // The line of code 06 received nothing.
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QList<QByteArray> l = f.readAll().split('\n');
  f.close();
  int i06 = -1;
  for (int i = 0; i < titulos.size(); ++i)
    if (titulos[i].toObject().value(u"codigo").toString() == "06") i06 = i;
  ASSERT_GE(i06, 0);
  l[i06 + 1].replace(253, 13, QByteArray(13, '0'));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(l.join('\n'));
  f.close();
  // 15 is held twice, once written with leading zeros ("12345" and "0012345"
  // are one number in the bank's file); 17's receivable is gone.
  int i15 = -1, i17 = -1;
  for (int i = 0; i < titulos.size(); ++i) {
    if (titulos[i].toObject().value(u"codigo").toString() == "15") i15 = i;
    if (titulos[i].toObject().value(u"codigo").toString() == "17") i17 = i;
  }
  recebivel("SICREDI1", QStringLiteral("00") + QString::number(500 + i15), 2, 5);
  p.executa(QStringLiteral("delete from recpag where recno=%1").arg(recebiveis[i17]));
  ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), opcoes());
  EXPECT_EQ(r.Baixados, 0) << r.Relatorio.join('\n').toStdString();
  const QString t = r.Relatorio.join('\n');
  EXPECT_TRUE(t.contains(" VALOR RECEBIDO ZERADO\n Título no arquivo de retorno número : " + QString::number(500 + i06) +
                         "\n Documento no sistema :"));
  EXPECT_TRUE(t.contains("está em mais de um título da conta")) << t.toStdString();
  EXPECT_TRUE(t.contains("nosso número 00" + QString::number(500 + i15))) << t.toStdString();
  EXPECT_TRUE(t.contains(" Não localizado boleto número " + QString::number(500 + i17)));
  // With "baixausarvalorprevisto" the title with nothing received settles at its forecast.
  OpcoesBaixaRetorno o = opcoes();
  o.BaixaUsarValorPrevisto = true;
  r = LerRetornoBaixa(sessao(), o);
  EXPECT_EQ(r.Baixados, 1);
  EXPECT_TRUE(r.Relatorio.join('\n').contains("    Utilizado o valor previsto [" +
                                               QString::number(100 + i06) + ",00], pois o campo valor recebido no arquivo está 0"))
      << r.Relatorio.join('\n').toStdString();
}

// A title with nothing received tells the receivable's forecast as the money it is,
// at the cent with its thousands (12.345,67), where the shortest text of the number
// left six digits of it (12345.7) or wrote it in powers of ten (1.23457e+06); a
// forecast stored with more decimals shows them all, not rounded to the cent.
TEST_F(BaixaRetorno, ValorZeradoDizOPrevistoComoDinheiro) {
  const QJsonArray titulos = retorno("400");
  const int i06 = titulo(titulos, "06");
  ASSERT_GE(i06, 0);
  reescreve([&](QList<QByteArray>& L) { L[i06 + 1].replace(253, 13, QByteArray(13, '0')); });
  const struct {
    const char *previsto, *texto;
  } casos[] = {{"12345.67", "12.345,67"}, {"1234567.89", "1.234.567,89"}, {"100.5", "100,50"}, {"0.1", "0,10"},
                 {"1234.5678", "1.234,5678"}, {"33.333", "33,333"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.previsto);
    p.executa(QStringLiteral("update recpag set valorprevisto=%1 where recno=%2").arg(QLatin1String(c.previsto)).arg(recebiveis[i06]));
    const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), opcoes());
    ASSERT_FALSE(r.Falhou) << r.Relatorio.join('\n').toStdString();
    const QString t = r.Relatorio.join('\n');
    EXPECT_TRUE(t.contains(" Título no arquivo de retorno número : " + QString::number(500 + i06) +
                           "\n Documento no sistema :"))
        << t.toStdString();
    EXPECT_TRUE(r.Relatorio.contains(QStringLiteral(" Valor previsto no sistema :") + QLatin1String(c.texto)))
        << t.toStdString();
  }
}

// Old rows carry the kind's letter: a paid title whose receivable is coded "B"
// (open) is settled as one coded 2, where it was not found and stayed open; one
// coded "D" (received) is told settled as one coded 4 and keeps its payment.
TEST_F(BaixaRetorno, RecebivelComALetraDoTipo) {
  const QJsonArray titulos = retorno("400");
  const QMap<int, QString> pagos = pagosDe(titulos);
  ASSERT_EQ(pagos.size(), 3);
  const int recebido = pagos.firstKey();
  for (const int recno : recebiveis)
    p.executa(QStringLiteral("update recpag set tipo='%1' where recno=%2").arg(recno == recebido ? "D" : "B").arg(recno));
  const ResultadoBaixaRetorno r = LerRetornoBaixa(sessao(), opcoes());
  ASSERT_FALSE(r.Falhou) << r.Relatorio.join('\n').toStdString();
  EXPECT_EQ(r.Baixados, 2) << r.Relatorio.join('\n').toStdString();
  EXPECT_EQ(r.Relatorio.filter(" Título encontra-se baixado número:").size(), 1) << r.Relatorio.join('\n').toStdString();
  for (const int recno : recebiveis) {
    const QString linha = valor(QStringLiteral("select concat(tipo,'|',ifnull(datapagamento,''),'|',valorreal) from recpag "
                                               "where recno=%1").arg(recno));
    if (recno == recebido) EXPECT_EQ(linha, "D||0.0000") << recno;
    else if (pagos.contains(recno))
      EXPECT_EQ(linha, "4|2026-03-02|" + QString::number(pagos[recno].toDouble(), 'f', 4)) << recno;
    else EXPECT_EQ(linha, "B||0.0000") << recno;
  }
}

// Two workstations reading one file at once settle each receivable once.
TEST_F(BaixaRetorno, DuasEstacoesBaixamCadaTituloUmaVez) {
  retorno("240");
  OpcoesBaixaRetorno o = opcoes();
  o.TarifaCentro = "DESPESAS";
  o.TarifaPlano = "TARIFAS";
  const SessaoFinanceiro s = sessao();
  std::atomic<int> baixadosOutra{-1};
  std::thread outra([&] {
    TZConnection rede;
    CopiaConexaoRede(&rede);
    rede.Connect();
    SessaoFinanceiro so = s;
    so.Rede = &rede;
    baixadosOutra = LerRetornoBaixa(so, o).Baixados;
  });
  const int aqui = LerRetornoBaixa(s, o).Baixados;
  outra.join();
  EXPECT_EQ(aqui + baixadosOutra.load(), 2);
  EXPECT_EQ(valor("select count(*) from recpag where tipo=4"), "2");
  EXPECT_EQ(valor("select count(*) from recpag where tipo=3"), "2");
}

}  // namespace
