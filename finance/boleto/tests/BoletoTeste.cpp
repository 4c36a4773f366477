/*
 * Gives the tests their data and their points of comparison. A bank's JSON is read into an object,
 * and its beneficiary and titles are copied into a component whose clock stands still, so that
 * what the component writes is repeatable. Results are then compared with what a Python script
 * prints or with bytes stored on disk. Dates and amounts are text in the JSON, and one pair of
 * converters turns them into the component's types for both input and expected values.
 */
#include "BoletoTeste.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include "finance/boleto/KvBanco.h"
#include "platform/KvSysUtils.h"

namespace kvboleto::teste {

QString PastaTestes() { return QStringLiteral(KV_BOLETO_TESTES); }

// Hands the input to the script on its standard input and returns what it printed. An exit code of
// -1 means that it did not start or that it crashed.
QByteArray Referencia(const QStringList& Argumentos, const QByteArray& Entrada, int* Codigo) {
  QProcess py;
  py.start(QStringLiteral("python3"), QStringList{PastaTestes() + QStringLiteral("/boleto_ref.py")} + Argumentos);
  if (!py.waitForStarted(30000)) {
    if (Codigo) *Codigo = -1;
    return {};
  }
  py.write(Entrada);
  // Closing the channel gives the script its end of input; one that reads to the end would
  // otherwise wait forever.
  py.closeWriteChannel();
  py.waitForFinished(120000);
  // A crash becomes -1, so it cannot pass for a successful exit.
  if (Codigo) *Codigo = py.exitStatus() == QProcess::NormalExit ? py.exitCode() : -1;
  // Errors follow the normal output, so a failing test can show the script's traceback. It also
  // means that anything printed to standard error in a successful run would spoil the JSON callers
  // parse.
  return py.readAllStandardOutput() + py.readAllStandardError();
}

QJsonObject Dados(const QString& Banco) {
  QFile f(PastaTestes() + QStringLiteral("/dados/") + Banco + QStringLiteral(".json"));
  f.open(QIODevice::ReadOnly);
  return QJsonDocument::fromJson(f.readAll()).object();
}

TDateTime Data(const QString& Iso) {
  // Empty text, which is also what a missing key gives, becomes 0, the value used for no date.
  if (Iso.isEmpty()) return 0;
  const QDateTime d = QDateTime::fromString(Iso, Iso.size() > 10 ? Qt::ISODate : Qt::ISODate);
  // Ten characters, as in 2025-03-01, are a date alone; longer text, as in 2025-03-01T12:00:00,
  // keeps its time.
  if (Iso.size() <= 10) return QDateToDate(QDate::fromString(Iso, Qt::ISODate));
  return QDateTimeToDateTime(d);
}

// Takes a point as the decimal separator in any locale. Empty text or text that is not a number
// gives 0.
Currency Valor(const QString& Texto) { return Currency(Texto.isEmpty() ? 0.0 : Texto.toDouble()); }

namespace {
TKvPessoa pessoaTeste(const QString& p) {
  if (p == u"juridica") return pJuridica;
  if (p == u"nenhum") return pNenhum;
  if (p == u"outras") return pOutras;
  // Missing or unknown text counts as a natural person.
  return pFisica;
}
}  // namespace

void PreencheTitulo(TKvTitulo& T, const QJsonObject& J) {
  T.SetCarteira(J.value(u"carteira").toString());
  T.SetNossoNumero(J.value(u"nosso_numero").toString());
  T.NumeroDocumento = J.value(u"documento").toString();
  T.SeuNumero = J.value(u"seu_numero").toString();
  T.SetVencimento(Data(J.value(u"vencimento").toString()));
  T.DataDocumento = Data(J.value(u"data_documento").toString());
  T.SetValorDocumento(Valor(J.value(u"valor").toString()));
  T.ValorMoraJuros = Valor(J.value(u"juros").toString());
  const QString juros = J.value(u"codigo_juros").toString();
  // Without a code the interest is an amount per day.
  T.CodigoJuros = juros == u"taxa_mensal" ? cjTaxaMensal : juros == u"taxa_diaria" ? cjTaxaDiaria : cjValorDia;
  T.ValorDesconto = Valor(J.value(u"desconto").toString());
  T.DataDesconto = Data(J.value(u"data_desconto").toString());
  T.CodigoDesconto = J.value(u"codigo_desconto").toString() == u"valor" ? cdValorFixo : cdSemDesconto;
  T.ValorAbatimento = Valor(J.value(u"abatimento").toString());
  T.PercentualMulta = J.value(u"multa").toString().toDouble();
  const QString multa = J.value(u"codigo_multa").toString();
  // Without a code the fine is cmValorFixo, so data that means a percentage has to say so.
  T.CodigoMulta = multa == u"percentual" ? cmPercentual : multa == u"isento" ? cmIsento : cmValorFixo;
  T.SetDataProtesto(Data(J.value(u"data_protesto").toString()));
  T.Aceite = J.value(u"aceite").toBool() ? atSim : atNao;
  for (const auto& m : J.value(u"mensagem").toArray()) T.Mensagem << m.toString();
  const QJsonObject s = J.value(u"sacado").toObject();
  T.Sacado.Pessoa = pessoaTeste(s.value(u"pessoa").toString());
  T.Sacado.NomeSacado = s.value(u"nome").toString();
  T.Sacado.CNPJCPF = s.value(u"cnpjcpf").toString();
  T.Sacado.Logradouro = s.value(u"logradouro").toString();
  T.Sacado.Numero = s.value(u"numero").toString();
  T.Sacado.Complemento = s.value(u"complemento").toString();
  T.Sacado.Bairro = s.value(u"bairro").toString();
  T.Sacado.CEP = s.value(u"cep").toString();
  T.Sacado.Cidade = s.value(u"cidade").toString();
  T.Sacado.UF = s.value(u"uf").toString();
  const QJsonObject av = s.value(u"avalista").toObject();
  // A title without a guarantor needs pNenhum set here, since pessoaTeste would turn the missing
  // text into pFisica.
  T.Sacado.SacadoAvalista.Pessoa = av.isEmpty() ? pNenhum : pessoaTeste(av.value(u"pessoa").toString());
  T.Sacado.SacadoAvalista.NomeAvalista = av.value(u"nome").toString();
  T.Sacado.SacadoAvalista.CNPJCPF = av.value(u"cnpjcpf").toString();
}

void Carrega(TKvBoleto& B, TKvTipoCobranca Tipo, const QJsonObject& D, bool Titulos, bool BancoEmite) {
  B.Banco().SetTipoCobranca(Tipo);
  const TDateTime agora = Data(D.value(u"agora").toString());
  // The time is captured by value because the component calls the clock after this function has
  // returned.
  B.Relogio = [agora] { return agora; };
  const QJsonObject c = D.value(u"cedente").toObject();
  B.Cedente.Nome = c.value(u"nome").toString();
  B.Cedente.CodigoCedente = c.value(u"codigo").toString();
  B.Cedente.TipoInscricao = pJuridica;
  B.Cedente.SetCNPJCPF(c.value(u"cnpjcpf").toString());
  B.Cedente.SetAgencia(c.value(u"agencia").toString());
  B.Cedente.AgenciaDigito = c.value(u"agencia_digito").toString();
  B.Cedente.SetConta(c.value(u"conta").toString());
  B.Cedente.ContaDigito = c.value(u"conta_digito").toString();
  // When the flag is false the component's own default stands.
  if (BancoEmite) B.Cedente.ResponEmissao = tbBancoEmite;
  if (!Titulos) return;
  for (const auto& t : D.value(u"titulos").toArray()) PreencheTitulo(*B.CriarTituloNaLista(), t.toObject());
}

QByteArray Golden(const QString& Nome, const QByteArray& Atual) {
  const QString caminho = PastaTestes() + QStringLiteral("/golden/") + Nome;
  // In update mode the current bytes are stored and then read back, so the caller's comparison
  // passes. The writing QFile closes at the end of its block, before the file is opened again.
  if (qEnvironmentVariableIsSet("KV_ATUALIZA_GOLDEN")) {
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly)) f.write(Atual);
  }
  QFile f(caminho);
  // A golden file that does not exist gives empty bytes, so comparing it with real output fails.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace kvboleto::teste
