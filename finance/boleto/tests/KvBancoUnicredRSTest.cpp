// Unicred RS end to end: slips against the python3 reference, remittances in CNAB
// 400 and 240 against golden files and re-read field by field by the reference,
// returns built by the reference with every occurrence code, and the refusals.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/KvRegistroCnab.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

// The message of what the call raised, empty when it raised nothing.
template <typename F>
QString mensagemUnicred(F&& f) {
  // Only EKvErro is caught; any other exception passes through and fails the test. An empty result
  // therefore means the call ended without refusing.
  try {
    f();
  } catch (const EKvErro& e) {
    return e.mensagem();
  }
  return QString();
}

TEST(UnicredRS, BoletosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("unicred"));
  QJsonArray boletos = d.value(u"boletos").toArray();
  // And 300 more of random carteiras, own numbers, due dates and amounts.
  QRandomGenerator r(91);
  const char* vencimentos[] = {"", "2000-07-03", "2025-02-21", "2025-02-22", "2031-01-17", "2013-06-30"};
  for (int i = 0; i < 300; ++i) {
    QJsonObject b;
    // bounded(1, 1000) gives 1 to 999, the three digits a carteira may have. The own number stays
    // within ten digits and the amount below 100000000.00, which the barcode refuses, so the
    // generated slips keep inside the limits that RemessaRecusada tests.
    b[QStringLiteral("carteira")] = QString::number(r.bounded(1, 1000));
    b[QStringLiteral("nosso_numero")] = QString::number(r.bounded(Q_INT64_C(10000000000)));
    b[QStringLiteral("vencimento")] = QString::fromLatin1(vencimentos[r.bounded(6)]);
    b[QStringLiteral("valor")] = QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'));
    boletos.append(b);
  }
  // All the slips go to the reference in one run, and its answers come back in the same order, so
  // index i joins a slip to its result.
  QJsonObject entrada;
  entrada[QStringLiteral("cedente")] = d.value(u"cedente");
  entrada[QStringLiteral("titulos")] = boletos;
  int codigo = 0;
  const QByteArray saida = Referencia({QStringLiteral("boletos")}, QJsonDocument(entrada).toJson(), &codigo);
  ASSERT_EQ(codigo, 0) << saida.toStdString();
  const QJsonArray esperado = QJsonDocument::fromJson(saida).array();
  ASSERT_EQ(esperado.size(), boletos.size());
  for (int i = 0; i < boletos.size(); ++i) {
    const QJsonObject b = boletos[i].toObject();
    SCOPED_TRACE(QJsonDocument(b).toJson(QJsonDocument::Compact).toStdString());
    TKvBoleto boleto;
    // Each case gets a component of its own, because who issues the slip is chosen when it is
    // loaded. Generated cases have no banco_emite, and toBool() on the missing field gives false.
    Carrega(boleto, cobUnicredRS, d, false, b.value(u"banco_emite").toBool());
    TKvTitulo& t = *boleto.CriarTituloNaLista();
    PreencheTitulo(t, b);
    const QJsonObject e = esperado[i].toObject();
    const QString barras = boleto.Banco().MontarCodigoBarras(t);
    EXPECT_EQ(barras, e.value(u"barras").toString());
    EXPECT_EQ(boleto.Banco().MontarLinhaDigitavel(barras, t), e.value(u"linha").toString());
    EXPECT_EQ(boleto.Banco().BancoClass().CalcularDigitoVerificador(t), e.value(u"dv").toString());
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), e.value(u"impresso").toString());
    // This flag is the reference's opinion of its own line, a check on the expected value rather
    // than on the component.
    EXPECT_TRUE(e.value(u"valida").toBool()) << "linha recusada pela regra publicada";
  }
}

// The data, with the beneficiary issuing by the bank when asked, in a file of the
// test's own.
QString dadosUnicred(const QTemporaryDir& Pasta, QJsonObject d, bool BancoEmite, const QString& Nome) {
  // value() returns a copy, so the changed beneficiary has to be stored back in d, which is itself
  // a copy and leaves the caller's data alone. With BancoEmite false the data goes out unchanged.
  QJsonObject c = d.value(u"cedente").toObject();
  if (BancoEmite) c[QStringLiteral("banco_emite")] = true;
  d[QStringLiteral("cedente")] = c;
  const QString nome = Pasta.filePath(Nome);
  QFile f(nome);
  // The file is flushed and closed when f is destroyed at the return, before the caller gives the
  // path to the reference.
  f.open(QIODevice::WriteOnly);
  f.write(QJsonDocument(d).toJson());
  return nome;
}

TEST(UnicredRS, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  const QJsonObject todos = Dados(QStringLiteral("unicred"));
  QTemporaryDir pasta;
  // Both layouts run with the beneficiary issuing and with the bank issuing. Only the first pair
  // has golden files; the other rests on the reference's reading.
  const struct {
    TKvLayoutRemessa layout;
    const char* nome;
    bool bancoEmite;
  } casos[] = {{c400, "400", false}, {c240, "240", false}, {c400, "400", true}, {c240, "240", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.nome) + (c.bancoEmite ? " banco emite" : ""));
    // The CNAB 240 segment Q takes only payers with a CPF or a CNPJ.
    const QJsonObject d = c.layout == c240 ? PagadoresComDocumento(todos) : todos;
    TKvBoleto boleto;
    // bancoEmite must go both to the component here and to the data given to the reference below;
    // if they differed, the reference would check the file against the wrong kind of issue.
    Carrega(boleto, cobUnicredRS, d, true, c.bancoEmite);
    boleto.LayoutRemessa = c.layout;
    const QByteArray bytes = boleto.MontarRemessa(int(d.value(u"remessa").toInt()));
    // Written twice, the same bytes: the writers change no title and no count survives.
    EXPECT_EQ(boleto.MontarRemessa(int(d.value(u"remessa").toInt())), bytes);
    if (!c.bancoEmite) {
      const QString golden = QStringLiteral("unicred.%1.rem").arg(QLatin1String(c.nome));
      EXPECT_EQ(Golden(golden, bytes), bytes) << "golden " << golden.toStdString();
    }
    // One path serves each pass, as WriteOnly empties the earlier file, and close() hands over the
    // bytes before the reference, which reads the path, is called.
    const QString arquivo = pasta.filePath(QStringLiteral("remessa.rem"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    int codigo = 0;
    const QByteArray saida =
        Referencia({QStringLiteral("confere"), QString::fromLatin1(c.nome), arquivo,
                    dadosUnicred(pasta, d, c.bancoEmite, QStringLiteral("dados.json"))},
                   {}, &codigo);
    EXPECT_EQ(codigo, 0) << saida.toStdString();
  }
}

// A payer without a CPF of 11 digits or a CNPJ of 14 stops the CNAB 240 remittance of
// every Unicred class, the title named, instead of going out with kind "0" and
// zeros; the CNAB 400 keeps its kind of payer.
TEST(UnicredRS, Remessa240RecusaPagadorSemCpfNemCnpj) {
  // In each of the three data sets the title at index 2 is the first whose payer has no CPF or
  // CNPJ, which is why the message names title 3.
  for (const auto& [tipo, dados] : {std::pair{cobUnicredRS, "unicred"}, std::pair{cobUnicredSC, "unicred_sc"},
                                    std::pair{cobUnicredES, "unicred_es"}}) {
    SCOPED_TRACE(dados);
    TKvBoleto b;
    CarregaCompleto(b, tipo, Dados(QString::fromLatin1(dados)));
    b.LayoutRemessa = c240;
    // In segment Q position 18 is the kind of payer and 19 to 33 its number, which is why the
    // message names both as one field.
    const QString m = mensagemUnicred([&] { b.MontarRemessa(1); });
    EXPECT_TRUE(m.contains(QStringLiteral("o CNPJ/CPF do pagador (posições 18 a 33) do registro segmento Q do título 3")))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("não é um CPF (11 dígitos) nem um CNPJ (14 dígitos)"))) << m.toStdString();
    // A person whose document has a company's digits is no person either.
    TKvBoleto c;
    CarregaCompleto(c, tipo, PagadoresComDocumento(Dados(QString::fromLatin1(dados))));
    c.LayoutRemessa = c240;
    // All payers here have documents. Giving the first one, a person, the 14 digits of a CNPJ
    // makes the kind and the count of digits disagree, and the message names title 1.
    c.ListadeBoletos[0]->Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    EXPECT_TRUE(mensagemUnicred([&] { c.MontarRemessa(1); }).contains(QStringLiteral("do título 1"))) << dados;
    // The component that has just refused the CNAB 240 must still write the CNAB 400 with the same
    // titles.
    b.LayoutRemessa = c400;
    EXPECT_TRUE(mensagemUnicred([&] { b.MontarRemessa(1); }).isEmpty());
  }
}

TEST(UnicredRS, RemessaRecusada) {
  const QJsonObject d = Dados(QStringLiteral("unicred"));
  const struct {
    const char* caso;
    TKvLayoutRemessa layout;
    // prepara spoils one thing in a component loaded with the full data, so the expected message
    // points to that change.
    std::function<void(TKvBoleto&)> prepara;
    const char* mensagem;  // a part of the message
  } casos[] = {
      {"lista vazia", c400, [](TKvBoleto& b) { b.ListadeBoletos.Clear(); }, "Lista de Boletos está vazia"},
      {"sem nome", c400, [](TKvBoleto& b) { b.Cedente.Nome.clear(); }, "Nome do cedente não informado"},
      {"sem conta", c240, [](TKvBoleto& b) { b.Cedente.SetConta(QString()); }, "Conta não informada"},
      {"sem dígito da conta", c400, [](TKvBoleto& b) { b.Cedente.ContaDigito.clear(); }, "Dígito da conta não informado"},
      {"sem agência", c400, [](TKvBoleto& b) { b.Cedente.SetAgencia(QString()); }, "Agência não informada"},
      {"sem dígito da agência", c240, [](TKvBoleto& b) { b.Cedente.AgenciaDigito.clear(); },
       "Dígito da agência não informado"},
      {"protesto de 120 dias", c400,
       [](TKvBoleto& b) {
         TKvTitulo& t = *b.ListadeBoletos[1];
         // Two positions hold up to 99 days, and 120 days after the due date need three digits.
         // The title of index 1 is called title 2, since messages count from 1.
         t.SetDataProtesto(t.Vencimento() + 120);
       },
       "o protesto de 120 dias do título 2 (documento NF-0002) não cabem em 2 posições"},
      {"protesto de 100 dias no 240", c240,
       [](TKvBoleto& b) {
         TKvTitulo& t = *b.ListadeBoletos[1];
         t.SetDataProtesto(t.Vencimento() + 100);
       },
       "os dias de protesto (posições 222 a 223) do registro segmento P do título 2 (documento NF-0002) não cabe"},
      {"conta de 8 dígitos", c400, [](TKvBoleto& b) { b.Cedente.SetConta(QStringLiteral("1234567-89")); },
       "não cabe"},
      {"carteira sem número", c400, [](TKvBoleto& b) { b.ListadeBoletos[0]->SetCarteira(QStringLiteral("CR")); },
       "não tem código para a carteira \"CR\" do título 1"},
      {"dígito da conta de dois caracteres", c400, [](TKvBoleto& b) { b.Cedente.ContaDigito = QStringLiteral("12"); },
       "o dígito da conta (posições 20 a 20) do registro detalhe do título 1 (documento NF-0001) tem mais de um caractere"},
      {"valor que não cabe", c400,
       [](TKvBoleto& b) { b.ListadeBoletos[0]->SetValorDocumento(Currency(123456789012.0)); },
       "o valor do documento (posições 127 a 139)"},
      {"banco sem detalhe 240", c240, [](TKvBoleto& b) { b.Banco().SetTipoCobranca(cobHSBC); },
       "Layout CNAB 240 não disponível para o banco HSBC"},
      {"sem banco 400", c400, [](TKvBoleto& b) { b.Banco().SetTipoCobranca(cobNenhum); },
       "Layout CNAB 400 não disponível para o banco Não definido"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TKvBoleto boleto;
    Carrega(boleto, cobUnicredRS, d);
    boleto.LayoutRemessa = c.layout;
    // prepara runs inside the guarded call because a setter may refuse the value before
    // MontarRemessa is reached.
    const QString m = mensagemUnicred([&] {
      c.prepara(boleto);
      boleto.MontarRemessa(1);
    });
    // An empty message contains none of the expected parts, so a remittance written without a
    // refusal also fails here. fromUtf8 decodes the accents of the literals.
    EXPECT_TRUE(m.contains(QString::fromUtf8(c.mensagem))) << m.toStdString();
  }
  // Values the title and the barcode refuse by themselves.
  TKvBoleto boleto;
  Carrega(boleto, cobUnicredRS, d);
  TKvTitulo& t = *boleto.ListadeBoletos[0];
  // Eleven digits are one more than the limit. The refused call must leave the title as it was,
  // with 123 filled to ten digits.
  EXPECT_EQ(mensagemUnicred([&] { t.SetNossoNumero(QStringLiteral("12345678901")); }),
            QStringLiteral("Tamanho Máximo do Nosso Número é: 10"));
  EXPECT_EQ(t.NossoNumero(), QStringLiteral("0000000123"));
  // SetValorDocumento accepts this amount, and the refusal comes from the barcode, where the
  // amount has ten digits with two decimals: 99999999.99 fits, 100000000.00 needs eleven.
  t.SetValorDocumento(Currency(100000000.0));
  EXPECT_TRUE(mensagemUnicred([&] { boleto.Banco().MontarCodigoBarras(t); }).contains(u"o valor do documento"));
  EXPECT_TRUE(mensagemUnicred([&] { t.SetCarteira(QStringLiteral("1090")); }).contains(u"mais de 3 dígitos"));
  EXPECT_TRUE(mensagemUnicred([&] { boleto.Cedente.SetAgencia(QStringLiteral("12345")); }).contains(u"mais de 4 dígitos"));
}

TEST(UnicredRS, ArquivoDeRemessaComNomePadraoNaoSubstituiNenhum) {
  const QJsonObject d = Dados(QStringLiteral("unicred"));
  QTemporaryDir pasta;
  TKvBoleto boleto;
  Carrega(boleto, cobUnicredRS, d);
  boleto.DirArqRemessa = pasta.path();
  const QString primeiro = boleto.GerarRemessa(1);
  // The default name is made of cb, the day as 0103 and a counter of two digits, so the fixed text
  // needs the component's own clock and not the real date.
  EXPECT_EQ(QFileInfo(primeiro).fileName(), QStringLiteral("cb010301.rem"));
  EXPECT_EQ(QFileInfo(boleto.GerarRemessa(2)).fileName(), QStringLiteral("cb010302.rem"));
  // Files 01 and 02 come from the calls above; empty ones from 03 to 99 take the other names. The
  // next call finds none free and must refuse rather than replace one. A name counts as taken even
  // when its file is empty.
  for (int n = 3; n <= 99; ++n) {
    QFile f(pasta.filePath(QStringLiteral("cb0103%1.rem").arg(n, 2, 10, QLatin1Char('0'))));
    f.open(QIODevice::WriteOnly);
  }
  EXPECT_TRUE(mensagemUnicred([&] { boleto.GerarRemessa(100); }).contains(u"Os 99 arquivos de remessa do dia"));
  // A title that fails leaves no file.
  boleto.NomeArqRemessa = QStringLiteral("falha.rem");
  // The bad carteira is in the third title, so the failure comes after others have been composed
  // and would show a file written as it goes.
  boleto.ListadeBoletos[2]->SetCarteira(QStringLiteral("XX"));
  EXPECT_FALSE(mensagemUnicred([&] { boleto.GerarRemessa(3); }).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("falha.rem"))));
  // A name set by the caller replaces its file.
  boleto.ListadeBoletos[2]->SetCarteira(QStringLiteral("109"));
  QFile antigo(pasta.filePath(QStringLiteral("falha.rem")));
  antigo.open(QIODevice::WriteOnly);
  antigo.write("velho");
  antigo.close();
  EXPECT_EQ(boleto.GerarRemessa(3), pasta.filePath(QStringLiteral("falha.rem")));
  QFile novo(pasta.filePath(QStringLiteral("falha.rem")));
  novo.open(QIODevice::ReadOnly);
  EXPECT_TRUE(novo.readAll().startsWith("01REMESSA01"));
  // QDir::Hidden is needed to see working files that start with a dot. The remittances end in
  // .rem, which does not contain ".remessa", so only a leftover would be counted.
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".remessa")).size(), 0);
}

TEST(UnicredRS, RetornosComoAReferencia) {
  const QJsonObject d = Dados(QStringLiteral("unicred"));
  for (const char* layout : {"400", "240"}) {
    for (const bool leCedente : {false, true}) {
      SCOPED_TRACE(std::string(layout) + (leCedente ? " lendo o cedente" : ""));
      QTemporaryDir pasta;
      const QString arquivo = pasta.filePath(QStringLiteral("retorno.ret"));
      int codigo = 0;
      const QByteArray saida = Referencia({QStringLiteral("retorno"), QString::fromLatin1(layout), arquivo,
                                           PastaTestes() + QStringLiteral("/dados/unicred.json")},
                                          {}, &codigo);
      ASSERT_EQ(codigo, 0) << saida.toStdString();
      const QJsonArray esperado = QJsonDocument::fromJson(saida).array();
      TKvBoleto boleto;
      if (leCedente) {
        // Another bank and nobody: the file's header chooses both.
        boleto.Banco().SetTipoCobranca(cobBradesco);
        boleto.LeCedenteRetorno = true;
        // Carrega is not called on this branch, so the clock has to be set by hand. The lambda
        // keeps a reference to d, which outlives the component.
        boleto.Relogio = [&] { return Data(d.value(u"agora").toString()); };
      } else {
        Carrega(boleto, cobUnicredRS, d, false);
      }
      boleto.NomeArqRetorno = arquivo;
      boleto.LerRetorno();
      EXPECT_EQ(boleto.Banco().TipoCobranca(), cobUnicredRS);
      // The test itself sets no layout: LerRetorno has to find it in the file.
      EXPECT_EQ(boleto.LayoutRemessa, QString::fromLatin1(layout) == u"240" ? c240 : c400);
      EXPECT_EQ(boleto.NumeroArquivo, d.value(u"arquivo").toInt());
      EXPECT_EQ(boleto.Cedente.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
      if (leCedente) {
        EXPECT_EQ(boleto.Cedente.Nome, d.value(u"cedente").toObject().value(u"nome").toString());
        EXPECT_EQ(boleto.Cedente.Agencia(), QStringLiteral("0101"));
      }
      ASSERT_EQ(boleto.ListadeBoletos.Count(), esperado.size());
      for (int i = 0; i < esperado.size(); ++i) {
        const QJsonObject e = esperado[i].toObject();
        const TKvTitulo& t = *boleto.ListadeBoletos[i];
        SCOPED_TRACE(e.value(u"codigo").toString().toStdString());
        // The reference gives the type as a number, so inserting an enumerator in the middle of
        // the enum shifts the values and breaks this comparison.
        EXPECT_EQ(int(t.OcorrenciaOriginal.Tipo), e.value(u"tipo").toInt());
        EXPECT_EQ(t.OcorrenciaOriginal.CodigoBanco(), e.value(u"codigo").toString());
        EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), e.value(u"descricao").toString());
        QStringList motivos, descricoes;
        for (const auto& m : e.value(u"motivos").toArray()) motivos << m.toString();
        for (const auto& m : e.value(u"descricoes").toArray()) descricoes << m.toString();
        EXPECT_EQ(t.MotivoRejeicaoComando, motivos);
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, descricoes);
        EXPECT_EQ(t.NossoNumero(), e.value(u"nosso_numero").toString());
        EXPECT_EQ(t.ValorDocumento().bruto(), Valor(e.value(u"valor").toString()).bruto());
        EXPECT_EQ(t.ValorRecebido.bruto(), Valor(e.value(u"pago").toString()).bruto());
        EXPECT_EQ(t.Vencimento(), Data(e.value(u"vencimento").toString()));
        EXPECT_EQ(t.NumeroDocumento.trimmed(), e.value(u"documento").toString());
        EXPECT_EQ(TipoOcorrenciaPagamento(t.OcorrenciaOriginal.Tipo), e.value(u"pagamento").toBool());
        EXPECT_EQ(t.Carteira(), QStringLiteral("021"));
      }
    }
  }
}

// A return file of the reference, changed by `Muda` line by line (lines without
// their CR LF; the header is line 0).
QByteArray retornoMudado(const char* Layout, const std::function<void(QList<QByteArray>&)>& Muda) {
  // The reference's file of each layout, made once.
  static QMap<QString, QByteArray> feitos;
  // feito refers to the entry inside the static map, so filling it below keeps the file for later
  // calls. An entry still empty means the reference has not yet made that layout.
  QByteArray& feito = feitos[QString::fromLatin1(Layout)];
  if (feito.isEmpty()) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("r.ret"));
    int codigo = 0;
    Referencia({QStringLiteral("retorno"), QString::fromLatin1(Layout), arquivo,
                PastaTestes() + QStringLiteral("/dados/unicred.json")},
               {}, &codigo);
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    feito = f.readAll();
  }
  // Splitting "A\r\nB\r\n" at the line feed gives "A\r", "B\r" and an empty piece. The last is
  // removed and the carriage return chopped from the others, leaving "A" and "B" for Muda. The
  // pieces are copies, so the stored file does not change.
  QList<QByteArray> linhas = feito.split('\n');
  linhas.removeLast();
  for (QByteArray& l : linhas) l.chop(1);
  Muda(linhas);
  return linhas.join("\r\n") + "\r\n";
}

TEST(UnicredRS, RetornoRecusado) {
  const QJsonObject d = Dados(QStringLiteral("unicred"));
  const struct {
    const char* caso;
    const char* layout;
    std::function<void(QList<QByteArray>&)> muda;
    // Used by the cases whose file is right and whose component disagrees with it; the others
    // leave it null, and it is tested before the call.
    std::function<void(TKvBoleto&)> prepara;
    const char* mensagem;
  } casos[] = {
      {"linha curta", "400", [](QList<QByteArray>& l) { l[3].chop(1); }, nullptr,
       "linha 4: tem 399 posições e o header tem 400"},
      {"motivo que não é número", "400", [](QList<QByteArray>& l) { l[2].replace(320, 2, "AB"); }, nullptr,
       "linha 3, posições 321 a 322: o motivo de rejeição não é um número: \"AB\""},
      {"característica que não é número", "240", [](QList<QByteArray>& l) { l[2][57] = 'X'; }, nullptr,
       "linha 3, posições 58 a 58: a característica do título não é um número"},
      {"sem trailer 400", "400", [](QList<QByteArray>& l) { l.removeLast(); }, nullptr,
       "a última linha não é um trailer"},
      {"sem trailer 240", "240", [](QList<QByteArray>& l) { l.removeLast(); l.removeLast(); }, nullptr,
       "a última linha não é um trailer"},
      {"outro banco", "400", [](QList<QByteArray>& l) { l[0].replace(76, 3, "237"); }, nullptr,
       "Arquivo de retorno de banco diferente do Cedente"},
      {"outro beneficiário 400", "400", [](QList<QByteArray>& l) {}, [](TKvBoleto& b) { b.Cedente.SetConta(QStringLiteral("7654321")); },
       "Agencia: 0101 \\ Conta: 000001234567 do arquivo não correspondem aos dados do Cedente!"},
      {"outro código de empresa", "400", [](QList<QByteArray>& l) {}, [](TKvBoleto& b) { b.Cedente.CodigoCedente = QStringLiteral("99"); },
       "Código da Empresa do arquivo inválido"},
      {"outro beneficiário 240", "240", [](QList<QByteArray>& l) {},
       [](TKvBoleto& b) { b.Cedente.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")); },
       "CNPJ\\CPF: 11222333000181 do arquivo não corresponde aos dados do Cedente!"},
      {"só o header", "400", [](QList<QByteArray>& l) { l = {l[0]}; }, nullptr, "a última linha não é um trailer"},
      {"trailer no meio 400", "400", [](QList<QByteArray>& l) { l.insert(2, l.last()); }, nullptr,
       "linha 3, posição 1: um trailer de arquivo antes da última linha; o arquivo traz mais de um retorno"},
      {"header no meio 240", "240", [](QList<QByteArray>& l) { l.insert(3, l[0]); }, nullptr,
       "linha 4, posição 8: um header de arquivo fora da primeira linha; o arquivo traz mais de um retorno"},
      {"vazio", "400", [](QList<QByteArray>& l) { l.clear(); }, nullptr, "está vazio"},
      {"maior que um retorno", "400",
       [](QList<QByteArray>& l) { l.insert(1, QByteArray(TKvBoleto::TamanhoMaximoRetorno, '0')); }, nullptr,
       "bytes, mais do que um arquivo de retorno traz (até 64 MB)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QByteArray bytes = retornoMudado(c.layout, c.muda);
    // With all lines removed the join still leaves one CR LF; clearing it makes the case a file of
    // zero bytes.
    if (bytes == "\r\n") bytes.clear();
    QBuffer buffer(&bytes);
    TKvBoleto boleto;
    Carrega(boleto, cobUnicredRS, d, false);
    if (c.prepara) c.prepara(boleto);
    boleto.NomeArqRetorno = QStringLiteral("retorno.ret");
    const QString m = mensagemUnicred([&] { boleto.LerRetorno(&buffer); });
    EXPECT_TRUE(m.contains(QString::fromUtf8(c.mensagem))) << m.toStdString();
    // A refusal must leave no title in the list, even when earlier lines were good.
    EXPECT_EQ(boleto.ListadeBoletos.Count(), 0);
  }
  // An end-of-file character and empty lines after the trailer are dropped.
  QByteArray bytes = retornoMudado("400", [](QList<QByteArray>&) {}) + "\r\n\r\n\x1A";
  QBuffer buffer(&bytes);
  TKvBoleto boleto;
  Carrega(boleto, cobUnicredRS, d, false);
  boleto.LerRetorno(&buffer);
  EXPECT_EQ(boleto.ListadeBoletos.Count(), 18);
}

// The occurrence code of the first title that is no number ("O6", "+6") refuses its
// line, never reads as 0 or as 06; a blank before the digit reads as 06, as the
// banks' own readers read it.
TEST(UnicredRS, CodigoDeOcorrenciaQueNaoENumeroRecusaALinha) {
  const QJsonObject d = Dados(QStringLiteral("unicred"));
  for (const char* layout : {"400", "240"}) {
    const bool cnab240 = QLatin1String(layout) == u"240";
    for (const char* texto : {"O6", "+6", " 6", "06"}) {
      SCOPED_TRACE(std::string(layout) + " \"" + texto + '"');
      QByteArray bytes = retornoMudado(layout, [&](QList<QByteArray>& l) {
        // The first occurrence code is at line index 1, offset 108 (positions 109 to 110) in CNAB
        // 400. In CNAB 240 the header of the file and that of the lot come first, so it is at line
        // index 2, offset 15 (positions 16 to 17).
        l[cnab240 ? 2 : 1].replace(cnab240 ? 15 : 108, 2, texto);
      });
      QBuffer buffer(&bytes);
      TKvBoleto boleto;
      Carrega(boleto, cobUnicredRS, d, false);
      boleto.NomeArqRetorno = QStringLiteral("retorno.ret");
      // LerRetorno raises nothing for this error: the title stays in the list and RecusaLeitura
      // holds the reason.
      boleto.LerRetorno(&buffer);
      ASSERT_GT(boleto.ListadeBoletos.Count(), 0);
      const TKvTitulo& t = *boleto.ListadeBoletos[0];
      if (texto[0] == 'O' || texto[0] == '+') {
        EXPECT_TRUE(t.RecusaLeitura.contains(QStringLiteral("o campo \"%1\" não é um número").arg(QLatin1String(texto))))
            << t.RecusaLeitura.toStdString();
      } else {
        EXPECT_TRUE(t.RecusaLeitura.isEmpty()) << t.RecusaLeitura.toStdString();
        // The type expected is that of code 6 in the layout just read, so " 6" and "06" must give
        // the same one.
        EXPECT_EQ(t.OcorrenciaOriginal.Tipo, boleto.Banco().BancoClass().CodOcorrenciaToTipo(6));
      }
    }
  }
}

}  // namespace
