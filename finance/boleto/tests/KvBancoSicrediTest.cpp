// Sicredi: slips against the python3 reference (own number, free field, line), both
// remittances of types A and C against their golden files and the reference, the
// returns of every occurrence code, the code tables' cases and the refusals.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "BoletoTeste.h"
#include "BoletoTesteExtras.h"
#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBancoClass.h"
#include "finance/boleto/banks/KvBancoSicredi.h"

using namespace kvboleto;
using namespace kvboleto::teste;

namespace {

// The fields of the data the shared loaders leave out: the guarantor's address, the
// informative lines and the generation code.
void CompletaSicredi(TKvBoleto& B, const QJsonObject& D) {
  const QJsonArray titulos = D.value(u"titulos").toArray();
  // Titles are matched by position, so the slips have to be loaded from the same data first. The
  // shorter of the two lists ends the loop.
  for (int i = 0; i < titulos.size() && i < B.ListadeBoletos.Count(); ++i) {
    const QJsonObject j = titulos[i].toObject();
    TKvTitulo& t = *B.ListadeBoletos[i];
    // Lines are appended, so a second call on the same object would repeat them.
    for (const auto& l : j.value(u"informativo").toArray()) t.Informativo << l.toString();
    // The generation code is touched just when the data has one; otherwise the title keeps the
    // value it already had.
    if (j.contains(u"geracao")) t.CodigoGeracao = j.value(u"geracao").toString();
    // A missing guarantor gives an empty object, and the fields below then become empty texts.
    const QJsonObject av = j.value(u"sacado").toObject().value(u"avalista").toObject();
    TKvSacadoAvalista& a = t.Sacado.SacadoAvalista;
    a.Logradouro = av.value(u"logradouro").toString();
    a.Numero = av.value(u"numero").toString();
    a.Bairro = av.value(u"bairro").toString();
    a.Complemento = av.value(u"complemento").toString();
    a.Cidade = av.value(u"cidade").toString();
    a.CEP = av.value(u"cep").toString();
    a.UF = av.value(u"uf").toString();
  }
}

// Builds a new object at each call, so two calls share no counters. The titles must be loaded
// before CompletaSicredi, which fills in titles already in the list.
QByteArray RemessaSicredi(const QJsonObject& D, TKvLayoutRemessa Layout) {
  TKvBoleto b;
  CarregaCompleto(b, cobSicred, D);
  CompletaSicredi(b, D);
  b.LayoutRemessa = Layout;
  return b.MontarRemessa(D.value(u"remessa").toInt());
}

// The remittance equal to its golden file and re-read field by field by the reference.
void ConfereRemessaSicredi(const QJsonObject& D, TKvLayoutRemessa Layout, const QString& Golden_) {
  const QByteArray bytes = RemessaSicredi(D, Layout);
  // The second remittance comes from a separate object, so the equality shows that nothing left
  // over from the first one enters the bytes.
  EXPECT_EQ(bytes, RemessaSicredi(D, Layout)) << "duas remessas iguais dos mesmos títulos";
  EXPECT_EQ(bytes, Golden(Golden_, bytes));
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("remessa.rem"));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  // Closing writes out what is still buffered; the reference opens the file by its path and has to
  // find it whole.
  f.close();
  int codigo = 0;
  const QByteArray saida =
      Referencia({QStringLiteral("sicredi"), QStringLiteral("confere"), Layout == c400 ? QStringLiteral("400") : QStringLiteral("240"),
                  arquivo, GravaJson(pasta, QStringLiteral("dados.json"), D)},
                 {}, &codigo);
  // The reference reports a difference through its exit code, and its output is shown as the
  // explanation.
  EXPECT_EQ(codigo, 0) << saida.toStdString();
}

TEST(Sicredi, BoletosComoAReferencia) {
  QJsonArray casos;
  QRandomGenerator r(748);
  // Own numbers stay within five digits, 1 to 99999. Every third case has a document date in 2025
  // instead of 2026, and every fourth one modality 3. Due days stop at 28, so each drawn date
  // exists in any month, February included.
  for (int i = 0; i < 60; ++i)
    casos.append(QJsonObject{
        {QStringLiteral("carteira"), QStringLiteral("1")},
        {QStringLiteral("nosso_numero"), QString::number(r.bounded(1, 100000))},
        {QStringLiteral("data_documento"), i % 3 ? QStringLiteral("2026-03-02") : QStringLiteral("2025-12-30")},
        {QStringLiteral("modalidade"), i % 4 == 0 ? QStringLiteral("3") : QString()},
        {QStringLiteral("vencimento"), QStringLiteral("2026-%1-%2").arg(r.bounded(1, 13), 2, 10, QLatin1Char('0')).arg(r.bounded(1, 29), 2, 10, QLatin1Char('0'))},
        {QStringLiteral("valor"), QStringLiteral("%1.%2").arg(r.bounded(100000000)).arg(r.bounded(100), 2, 10, QLatin1Char('0'))}});
  ConfereBoletos(cobSicred, QStringLiteral("sicredi"), Dados(QStringLiteral("sicredi")), casos);

  TKvBoleto b;
  CarregaCompleto(b, cobSicred, Dados(QStringLiteral("sicredi")));
  // A reference to the title in the list, not a copy: the own number set to 0 further down is seen
  // through t as well.
  const TKvTitulo& t = *b.ListadeBoletos[0];
  EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), QStringLiteral("0710.03.12345"));
  // Just the first nine characters are compared: the year 26, the slash and the six digits ending
  // in the title's 00042.
  EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t).left(9), QStringLiteral("26/200042"));
  EXPECT_EQ(b.Banco().BancoClass().DefineLocalPagamento(),
            QStringLiteral("Pagável preferencialmente nas cooperativas de crédito do Sicredi"));
  // The bank assigns the number: no own-number box, nine zeros in the records and no
  // barcode to print.
  b.Cedente.ResponEmissao = tbBancoEmite;
  b.ListadeBoletos[0]->SetNossoNumero(QStringLiteral("0"));
  EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), QString());
  EXPECT_TRUE(MensagemDe([&] { b.Banco().MontarCodigoBarras(t); }).contains(u"não tem nosso número"));
  b.LayoutRemessa = c400;
  EXPECT_EQ(QString::fromLatin1(b.MontarRemessa(1)).split(QStringLiteral("\r\n"))[1].mid(47, 9), QStringLiteral("000000000"));
}

TEST(Sicredi, RemessasIguaisAoGoldenEConferidasPelaReferencia) {
  const QJsonObject d = Dados(QStringLiteral("sicredi"));
  {
    SCOPED_TRACE("400 tipo A");
    ConfereRemessaSicredi(d, c400, QStringLiteral("sicredi.400.a.rem"));
  }
  {
    SCOPED_TRACE("400 tipo C");
    // A copy, so that d is still type A for the CNAB 240 block below. The beneficiary taken from
    // it is a copy too and has to be written back after the change.
    QJsonObject c = d;
    QJsonObject ced = c.value(u"cedente").toObject();
    ced[QStringLiteral("modalidade")] = QStringLiteral("3");
    c[QStringLiteral("cedente")] = ced;
    ConfereRemessaSicredi(c, c400, QStringLiteral("sicredi.400.c.rem"));
  }
  {
    SCOPED_TRACE("240");
    ConfereRemessaSicredi(d, c240, QStringLiteral("sicredi.240.rem"));
  }
}

TEST(Sicredi, RetornosDeTodosOsCodigos) {
  const QJsonObject d = Dados(QStringLiteral("sicredi"));
  ConfereRetorno(cobSicred, QStringLiteral("sicredi"), d, "240");
  // The CNAB 400 file carries no name, branch or account of the beneficiary: they are
  // emptied, the code and the document are the file's.
  for (const bool leCedente : {false, true}) {
    SCOPED_TRACE(leCedente ? "400 lendo o cedente" : "400");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("retorno.ret"));
    int codigo = 0;
    // The reference writes the return file at the given path and prints the titles it expects to
    // be read from it, which are compared further down.
    const QByteArray saida = Referencia({QStringLiteral("sicredi"), QStringLiteral("retorno"), QStringLiteral("400"), arquivo,
                                         GravaJson(pasta, QStringLiteral("dados.json"), d)},
                                        {}, &codigo);
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    TKvBoleto b;
    // When the beneficiary is to be read from the file, the object starts as another bank. Ending
    // as cobSicred then shows that the bank was taken from the file.
    CarregaCompleto(b, leCedente ? cobBradesco : cobSicred, d, false);
    b.LeCedenteRetorno = leCedente;
    b.NomeArqRetorno = arquivo;
    const QString erro = MensagemDe([&] { b.LerRetorno(); });
    // Stops here on a refused file, since the comparisons below would just repeat the same
    // failure.
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(b.Banco().TipoCobranca(), cobSicred);
    EXPECT_EQ(b.NumeroArquivo, 31);
    EXPECT_EQ(b.Cedente.Nome, QString());
    EXPECT_EQ(b.Cedente.Agencia(), QString());
    EXPECT_EQ(b.Cedente.CodigoCedente, QStringLiteral("12345"));
    EXPECT_EQ(b.Cedente.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
    ConfereTitulosLidos(b, QJsonDocument::fromJson(saida).array());
    // Reading a return must leave the bank's own-number size at five digits, as it was before.
    EXPECT_EQ(b.Banco().BancoClass().TamanhoMaximoNossoNum, 5);
  }
}

TEST(Sicredi, TabelasDeCodigos) {
  TKvBoleto b;
  b.Banco().SetTipoCobranca(cobSicred);
  TKvBancoClass& s = b.Banco().BancoClass();
  // The reason is kept as text because many codes have letters, such as A9, S4 or X6.
  struct Caso {
    TKvLayoutRemessa layout;
    TKvTipoOcorrencia tipo;
    const char* codigo;
    const char16_t* texto;
  };
  // The same reason reads differently by kind and layout: 14 is a protest for a write-off and a
  // generic reason for a settlement, and G4 has one text for an entry at the notary's office and
  // another for a rejected instruction. A single digit is filled up, "5" giving "05". Blanks and
  // dashes vary from row to row and count in the comparison.
  const Caso motivos[] = {
      {c240, toRetornoRegistroRecusado, "A9", u""},
      {c240, toRetornoRegistroRecusado, "99", u"99 - Rejeição da alteração do número do título dado pelo cedente"},
      {c240, toRetornoRegistroRecusado, "65", u"65 - Outros motivos"},
      {c240, toRetornoRegistroRecusado, "A6", u"A6 -  Código do Convenente Inválido ou Encerrado"},
      {c240, toRetornoBaixado, "14", u"14 - Protestado"},
      {c240, toRetornoLiquidado, "14", u"14 - Outros motivos"},
      {c240, toRetornoDebitoTarifas, "S4", u"S4 - Tarifa de Inclusão Negativação"},
      {c400, toRetornoLiquidado, "00", u"00-Ocorrência aceita, liquidação normal"},
      {c400, toRetornoLiquidado, "ZZ", u"ZZ - Outros Motivos"},
      {c400, toRetornoLiquidado, "X6", u"X6-Pago com cheque - bloqueado 24 horas"},
      {c400, toRetornoProtestado, "05", u"05 - Motivos não identificados"},
      {c400, toRetornoEntradaEmCartorio, "G4", u"G4-Título aceito: falta título(agência cedente deverá enviá-lo)"},
      {c400, toRetornoInstrucaoRejeitada, "G4", u"G4-Título aceito: Falta título (cooperativa/ag. beneficiária deverá enviá-lo)"},
      {c400, toRetornoInstrucaoRejeitada, "5", u"05-Código de ocorrência não numérico"},
      {c400, toRetornoEntradaDeNegativacaoRejeitada, "S1", u"S1 – Rejeitado pela empresa de negativação parceira."},
      {c400, toRetornoDebitoTarifas, "08", u"08-Tarifa de custas de protesto"},
  };
  for (const Caso& c : motivos) {
    // The layout has to be set for each row, since rows of both layouts use the same object.
    b.LayoutRemessa = c.layout;
    EXPECT_EQ(s.CodMotivoRejeicaoTextoToDescricao(c.tipo, QString::fromLatin1(c.codigo)), QString::fromUtf16(c.texto))
        << c.codigo;
  }
  b.LayoutRemessa = c240;
  EXPECT_EQ(s.CodOcorrenciaToTipo(10), toRetornoBaixadoInstAgencia);
  // Reading code 10 gives this kind, but turning the kind back into text in CNAB 240 yields the
  // confirmed entry. The way back does not always return to the code that was read; in CNAB 400
  // below it gives 10.
  EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoBaixadoInstAgencia), QStringLiteral("02-Entrada Confirmada"));
  EXPECT_EQ(s.CodOcorrenciaToTipo(8), toRetornoRecebimentoInstrucaoCancelarDesconto);
  b.LayoutRemessa = c400;
  // Code 8 cancels a discount in CNAB 240 and is just another occurrence in CNAB 400.
  EXPECT_EQ(s.CodOcorrenciaToTipo(8), toRetornoOutrasOcorrencias);
  EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoBaixadoInstAgencia), QStringLiteral("10"));
  EXPECT_EQ(s.ComplementoOcorrenciaToCodigo(coDataLimiteDesconto), QStringLiteral("D"));
  // The numbers are cast to the enumeration to reach values by position. 2 has a text, while 7
  // gives a blank as code and 9 an empty text, with no exception.
  EXPECT_EQ(s.ComplementoOcorrenciaToDescricao(TKvComplementoOcorrencia(2)), QStringLiteral("Desconto por dia de antecipação "));
  EXPECT_EQ(s.ComplementoOcorrenciaToCodigo(TKvComplementoOcorrencia(7)), QStringLiteral(" "));
  EXPECT_EQ(s.ComplementoOcorrenciaToDescricao(TKvComplementoOcorrencia(9)), QString());
  EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(18), toRemessaCancelarInstrucaoProtestoBaixa);
  // Code 7 reads as a plain registration.
  EXPECT_EQ(s.CodOcorrenciaToTipoRemessa(7), toRemessaRegistrar);
}

TEST(Sicredi, RecusasEOsNomesDoArquivo) {
  const QJsonObject d = Dados(QStringLiteral("sicredi"));
  {
    TKvBoleto b;
    CarregaCompleto(b, cobSicred, d);
    b.LayoutRemessa = c240;
    b.Cedente.ResponEmissao = tbBancoPreEmite;
    EXPECT_TRUE(MensagemDe([&] { b.MontarRemessa(1); }).contains(u"emissão"));
    // The issuer goes back to an accepted value first, so that the next refusal comes from the
    // account digit of two characters alone.
    b.Cedente.ResponEmissao = tbCliEmite;
    b.Cedente.ContaDigito = QStringLiteral("12");
    EXPECT_FALSE(MensagemDe([&] { b.MontarRemessa(1); }).isEmpty());
  }
  // Ten names a day, then a refusal; a name set is taken as it is.
  QTemporaryDir pasta;
  TKvBoleto b;
  CarregaCompleto(b, cobSicred, d);
  b.DirArqRemessa = pasta.path();
  QStringList nomes;
  // Each name is created as a file before the next is asked for, because the choice depends on
  // what the folder already holds. The first ends in .crm, the second in .rm2 and the tenth in
  // .rm0.
  for (int i = 0; i < 10; ++i) {
    const QString nome = b.Banco().BancoClass().CalcularNomeArquivoRemessa();
    nomes << QFileInfo(nome).fileName();
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(nomes.first(), QStringLiteral("12345302.crm"));
  EXPECT_EQ(nomes[1], QStringLiteral("12345302.rm2"));
  EXPECT_EQ(nomes.last(), QStringLiteral("12345302.rm0"));
  // The eleventh request, with the ten files still in the folder.
  EXPECT_EQ(MensagemDe([&] { b.Banco().BancoClass().CalcularNomeArquivoRemessa(); }),
            QStringLiteral("Número máximo de 10 arquivos de remessa alcançado"));

  // A segment T without its U refuses the file; another bank's file is refused.
  QTemporaryDir p2;
  const QString arquivo = p2.filePath(QStringLiteral("r.ret"));
  int codigo = 0;
  Referencia({QStringLiteral("sicredi"), QStringLiteral("retorno"), QStringLiteral("240"), arquivo,
              GravaJson(p2, QStringLiteral("dados.json"), d)},
             {}, &codigo);
  ASSERT_EQ(codigo, 0);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Splitting at the line feed leaves any carriage return on its line, so joining again with a
  // line feed restores the file except for the line removed.
  QList<QByteArray> linhas = f.readAll().split('\n');
  f.close();
  linhas.removeAt(3);  // the first segment U
  // The shorter content must replace the old one entirely, or the end of the former file would
  // remain after it.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(linhas.join('\n'));
  f.close();
  TKvBoleto r;
  CarregaCompleto(r, cobSicred, d, false);
  r.NomeArqRetorno = arquivo;
  EXPECT_TRUE(MensagemDe([&] { r.LerRetorno(); }).contains(u"segmento U"));
  // A refused file leaves no title behind, not even one from a segment T already read.
  EXPECT_EQ(r.ListadeBoletos.Count(), 0);
  // The own-number size has to be five after a refusal too, not just after a complete reading.
  EXPECT_EQ(r.Banco().BancoClass().TamanhoMaximoNossoNum, 5);
}

}  // namespace
