/*
 * Supplies the default behaviour a bank class starts from: it turns a title and its beneficiary
 * into the codes, fields and check digits of remittances and slips, and locates and checks fields
 * of return files. Data arrives through Boleto() and Cedente(), so results follow the slip
 * component's current settings, above all LayoutRemessa. The steps call one another virtually, so
 * overriding a small one, such as MontarCampoLivre, changes the larger result built on it. The
 * check-digit methods share the one KvCalcDigito: each sets it up, runs Calcular and reads the
 * result before another may use it. Detail records and occurrence tables are empty here and come
 * from overrides.
 */
#include "finance/boleto/KvBancoClass.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "platform/KvArquivos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

TKvBancoClass::TKvBancoClass(TKvBanco* AOwner) : KvBanco(AOwner) {}
TKvBancoClass::~TKvBancoClass() = default;

// Goes together with the empty GerarRegistroTransacao methods below: a class that overrides those
// must also answer true here for the layouts it writes.
bool TKvBancoClass::EscreveRemessa(TKvLayoutRemessa) const { return false; }

int TKvBancoClass::TamanhoRegistroRemessa(int, TKvLayoutRemessa Layout) const { return Layout == c240 ? 240 : 400; }

// Both pointers are followed without a test, so the owner and its slip component must exist before
// a method that reaches the titles or the beneficiary is called. The constructor itself only
// stores the owner.
TKvBoleto& TKvBancoClass::Boleto() const { return *KvBanco->KvBoleto(); }
TKvCedente& TKvBancoClass::Cedente() const { return Boleto().Cedente; }

// The parameter Nome (the record's name) hides the member Nome (the bank's), hence the this->
// below. The title is passed as a callback, so its identification is built only when the record
// asks for it; a null Titulo leaves the callback empty. The callback keeps the raw pointer, so the
// title must outlive the record.
TRegistroCnab TKvBancoClass::Registro(int Tamanho, const QString& Nome, const TKvTitulo* Titulo) const {
  std::function<QString()> titulo;
  if (Titulo) titulo = [Titulo] { return Titulo->Identificacao(); };
  return TRegistroCnab(Tamanho, this->Nome, Nome, std::move(titulo));
}

void TKvBancoClass::RecusaValor(const TKvTitulo& Titulo, const QString& Campo, const QString& Valor) const {
  throw EKvBoletoRecusa(QStringLiteral("Remessa %1: o banco não tem código para %2 \"%3\" do %4")
                            .arg(Nome, Campo, Valor, Titulo.Identificacao()));
}

ArquivoRetorno TKvBancoClass::NomeArquivoRetorno() const {
  return ArquivoRetorno(Boleto().NomeArqRetorno, Boleto().RecusasEmLeitura());
}
// The year comes from the component's Agora(), the same clock that dates the remittance file name,
// not from a direct reading of the system's.
int TKvBancoClass::AnoAtual() const { return AnoDe(Boleto().Agora()); }

QString TKvBancoClass::DefineLocalPagamento() {
  return QStringLiteral("Pagar preferencialmente nas agencias do %1").arg(Nome);
}

// Days since 3 July 2000 plus 1000, wrapped every 9000 days so the result stays in four digits:
// day 0 gives 1000, day 8999 gives 9999 and day 9000 (22 February 2025) starts again at 1000. A
// zero date means no due date and gives "0000".
QString TKvBancoClass::CalcularFatorVencimento(TDateTime Data) {
  if (Data == 0) return QStringLiteral("0000");
  // floor drops the time of day, so two moments of the same day give the same factor.
  const long long d = static_cast<long long>(std::floor(Data)) - static_cast<long long>(EncodeDate(2000, 7, 3));
  // The remainder is negative for a date before the base: one day earlier gives -1 and so "0999".
  // The max below stops at zero, so no minus sign reaches the field.
  const long long r = d % 9000;  // the sign of d
  return InteiroComZeros(std::max(0LL, r + 1000), 4);
}

// Takes the 43 digits without the check digit. Limpar comes first because MontarLinhaDigitavel and
// CalcularDigitoVerificador leave their own settings in the shared calculator.
QString TKvBancoClass::CalcularDigitoCodigoBarras(const QString& CodigoBarras) {
  KvCalcDigito.Limpar();
  KvCalcDigito.Documento = CodigoBarras;
  KvCalcDigito.Calcular();
  const int d = 11 - KvCalcDigito.RestoDigito();
  // The digit is never 0: a remainder of 0 gives 11 and a remainder of 1 gives 10, and both become
  // "1". A remainder of 9 gives "2".
  return d == 0 || d > 9 ? QStringLiteral("1") : QString::number(d);
}

QString TKvBancoClass::FormatarMoraJurosRemessa(int Tamanho, const TKvTitulo& Titulo) {
  // The interest with CasasDecimaisMoraJuros decimals, half to even; a number that
  // does not fit the width is left whole for the record to refuse.
  qint64 escala = 1;
  for (int i = 0; i < CasasDecimaisMoraJuros; ++i) escala *= 10;
  // bruto() counts ten-thousandths, so dividing by 10000 after scaling leaves the wanted decimals.
  // The product is taken in 128 bits because a large amount times the scale could overflow 64.
  const __int128 n = __int128(Titulo.ValorMoraJuros.bruto()) * escala;
  __int128 q = n / 10000, r = n % 10000;
  // Division truncates toward zero, so a negative remainder is moved up and the quotient down. The
  // rounding below can then treat both signs alike, with r between 0 and 9999.
  if (r < 0) {
    r += 10000;
    --q;
  }
  // With two decimals, 1.2350 gives q = 123 and r = 5000, a tie with q odd, so 124; 1.2450 gives q
  // = 124 and the same tie, and stays 124. 1.2345 has r = 4500 and goes down to 123.
  if (2 * r > 10000 || (2 * r == 10000 && (q & 1) != 0)) ++q;
  const QString t = QString::number(static_cast<qint64>(q));
  return t.size() >= Tamanho ? t : PreencheEsquerda(t, Tamanho);
}

// The text the own number's check digit is computed over. A bank that includes the branch or the
// account overrides this and keeps CalcularDigitoVerificador.
QString TKvBancoClass::MontarCampoCalculoNossoNumero(const TKvTitulo& Titulo) {
  return Titulo.Carteira() + Titulo.NossoNumero();
}

// Reads the calculator's last result, so it is meaningful only after Calcular. An override is the
// place to turn special results into a letter or another digit.
QString TKvBancoClass::ConverterDigitoNossoNumero() { return QString::number(KvCalcDigito.DigitoFinal()); }

QString TKvBancoClass::MontarCampoLivre(const TKvTitulo&) { return QString(); }

// Returns through its two reference parameters. When the bank issues the slip it also assigns the
// number, so the field is all zeros at the bank's full width (ten zeros with the default) and the
// digit is "0", whatever the title holds.
void TKvBancoClass::DefineNossoNumeroEDigito(QString& NossoNumero, QString& Digito, const TKvTitulo& Titulo) {
  if (Cedente().ResponEmissao == tbBancoEmite) {
    NossoNumero = QString(CalcularTamMaximoNossoNumero(Titulo.Carteira(), Titulo.NossoNumero(), QStringLiteral("0")),
                          QLatin1Char('0'));
    Digito = QStringLiteral("0");
    return;
  }
  NossoNumero = Titulo.NossoNumero();
  // With no own number there is nothing to compute over, so the digit is "0" and the calculator is
  // not touched.
  Digito = NossoNumero.isEmpty() ? QStringLiteral("0") : CalcularDigitoVerificador(Titulo);
}

// The same kind has a different code in each layout: "DM" is "02" in the 240 layout and "01" in
// the 400. Matching ignores case and surrounding blanks.
QString TKvBancoClass::EspecieDocToCodigo(const TKvTitulo& Titulo) {
  const QString e = Titulo.EspecieDoc.trimmed().toUpper();
  if (Boleto().LayoutRemessa == c240) {
    // The code is the position in this list plus one: "CH" is 01 and "CPR" is 25. Inserting or
    // reordering entries would renumber those after them, and the loop's bound of 25 must follow
    // the list's length.
    static const char* const especies240[] = {"CH", "DM", "DMI", "DS", "DSI", "DR", "LC", "NCC", "NCE",
                                              "NCI", "NCR", "NP", "NPR", "TM", "TS", "NS", "RC", "FAT",
                                              "ND", "AP", "ME", "PC", "NF", "DD", "CPR"};
    for (int i = 0; i < 25; ++i)
      if (e == QLatin1String(especies240[i])) return InteiroComZeros(i + 1, 2);
    return QStringLiteral("99");
  }
  static const struct {
    const char* especie;
    const char* codigo;
  } especies400[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},  {"CS", "04"}, {"REC", "05"},
                     {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};
  for (const auto& p : especies400)
    if (e == QLatin1String(p.especie)) return QString::fromLatin1(p.codigo);
  // A kind not in the table goes out exactly as the title has it, untrimmed, which lets a title
  // carry the bank's code directly. The 240 branch answers "99" instead.
  return Titulo.EspecieDoc;
}

// Two digits here, while TipoSacadoAvalistaToCodigo gives one, so the two are not interchangeable
// in a record.
QString TKvBancoClass::TipoSacadoToCodigo(const TKvTitulo& Titulo) {
  switch (Titulo.Sacado.Pessoa) {
    case pFisica: return QStringLiteral("01");
    case pJuridica: return QStringLiteral("02");
    default: return QStringLiteral("99");
  }
}

QString TKvBancoClass::TipoSacadoAvalistaToCodigo(const TKvTitulo& Titulo) {
  switch (Titulo.Sacado.SacadoAvalista.Pessoa) {
    case pFisica: return QStringLiteral("1");
    case pJuridica: return QStringLiteral("2");
    case pOutras: return QStringLiteral("9");
    // "0" stands for a title without a guarantor type; the payer's version has no such value and
    // falls back to "99".
    default: return QStringLiteral("0");
  }
}

QString TKvBancoClass::EnvioBoletoToCodigo(const TKvTitulo& Titulo) {
  return Titulo.EnvioBoleto == ebBanco ? QStringLiteral("1") : QStringLiteral("2");
}

// Builds the four instruction positions of a 400 record as two codes of two digits. The cases are
// tried in order and the first wins: protest after the due date, occurrence "31", write-off after
// the due date, then the title's two instructions as they are.
QString TKvBancoClass::DefineInstrucoes400(const TKvTitulo& Titulo) {
  // A blank instruction becomes "00", so each half keeps its two positions and the next one does
  // not shift.
  auto instrucao = [](const QString& i) { return PreencheEsquerda(i.trimmed(), 2); };
  // Whole days after the due date in two positions; a count of 100 or more does not
  // fit and is refused (it would read as another count).
  auto dias = [&](TDateTime Ate, const QString& Campo) {
    const int n = DiasEntre(Titulo.Vencimento(), Ate);
    if (n > 99)
      throw EKvBoletoRecusa(QStringLiteral("Remessa %1: %2 de %3 dias do %4 não cabem em 2 posições")
                                .arg(Nome, Campo)
                                .arg(n)
                                .arg(Titulo.Identificacao()));
    return InteiroComZeros(n, 2);
  };
  if (Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > Titulo.Vencimento()) {
    QString i1 = instrucao(Titulo.Instrucao1);
    // A protest date without an instruction code gets "06". Due on the 10th with protest on the
    // 15th and Instrucao1 blank, the result is "0605".
    if (i1 == u"00") i1 = QStringLiteral("06");
    return i1 + dias(Titulo.DataProtesto(), QStringLiteral("o protesto"));
  }
  // The base TipoOcorrenciaToCodRemessa answers "01" for every kind, so this case is reached only
  // in a class that overrides it.
  if (TipoOcorrenciaToCodRemessa(Titulo.OcorrenciaOriginal.Tipo) == u"31") return QStringLiteral("9999");
  // Write-off pairs its days with Instrucao2, where protest uses Instrucao1; a blank Instrucao2
  // stays "00" and has no default code.
  if (Titulo.DataBaixa > 0 && Titulo.DataBaixa > Titulo.Vencimento())
    return instrucao(Titulo.Instrucao2) + dias(Titulo.DataBaixa, QStringLiteral("a baixa"));
  return instrucao(Titulo.Instrucao1) + instrucao(Titulo.Instrucao2);
}

QString TKvBancoClass::CaracTituloToCodigo(const TKvTitulo& Titulo) {
  switch (Titulo.CaracTitulo) {
    case tcVinculada: return QStringLiteral("2");
    case tcCaucionada: return QStringLiteral("3");
    case tcDescontada: return QStringLiteral("4");
    case tcVendor: return QStringLiteral("5");
    default: return QStringLiteral("1");
  }
}

// The codes are not consecutive, so they cannot be derived from the enumeration's order; a value
// not listed gives "0".
QString TKvBancoClass::CodigoNegativacaoToCodigo(const TKvTitulo& Titulo) {
  switch (Titulo.CodigoNegativacao) {
    case cnProtestarCorrido: return QStringLiteral("1");
    case cnProtestarUteis: return QStringLiteral("2");
    case cnNaoProtestar: return QStringLiteral("3");
    case cnNegativar: return QStringLiteral("7");
    case cnNaoNegativar: return QStringLiteral("8");
    default: return QStringLiteral("0");
  }
}

QString TKvBancoClass::TipoDiasProtestoToCodigo(const TKvTitulo& Titulo) {
  return Titulo.TipoDiasProtesto == diUteis ? QStringLiteral("2") : QStringLiteral("1");
}

// Accepted is "A" here and "S" in AceiteToCodigoSimNao; the choice depends on which letter the
// bank's field expects, while "N" is common to both.
QString TKvBancoClass::AceiteToCodigo(const TKvTitulo& Titulo) {
  return Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N");
}

QString TKvBancoClass::AceiteToCodigoSimNao(const TKvTitulo& Titulo) {
  return Titulo.Aceite == atSim ? QStringLiteral("S") : QStringLiteral("N");
}

// A code set on the title wins, even when the interest is zero. Otherwise an amount above zero
// gives "2" for the monthly kinds and "1" for the rest, and no interest gives "3".
QString TKvBancoClass::DefineCodigoMoraJuros(const TKvTitulo& Titulo) {
  if (!Titulo.CodigoMoraJuros().isEmpty()) return Titulo.CodigoMoraJuros();
  if (Titulo.ValorMoraJuros > 0)
    return Titulo.CodigoJuros == cjTaxaMensal || Titulo.CodigoJuros == cjValorMensal ? QStringLiteral("2")
                                                                                     : QStringLiteral("1");
  return QStringLiteral("3");
}

// Without interest or without a date, the field is zeros of the same length as the format, so
// "ddmmyyyy" gives eight zeros. This relies on formats whose length equals that of their output.
QString TKvBancoClass::DefineDataMoraJuros(const TKvTitulo& Titulo, const QString& Formato) {
  if (Titulo.ValorMoraJuros > 0 && Titulo.DataMoraJuros > 0) return FormataData(Titulo.DataMoraJuros, Formato);
  return QString(Formato.size(), QLatin1Char('0'));
}

// Agrees with DefineDataDesconto on the same test: without a discount the code is "0" and the date
// all zeros.
QString TKvBancoClass::DefineCodigoDesconto(const TKvTitulo& Titulo) {
  if (!(Titulo.ValorDesconto > 0)) return QStringLiteral("0");
  return Titulo.TipoDesconto == tdPercentualAteData ? QStringLiteral("2") : QStringLiteral("1");
}

QString TKvBancoClass::DefineDataDesconto(const TKvTitulo& Titulo, const QString& Formato) {
  if (Titulo.ValorDesconto > 0 && Titulo.DataDesconto > 0) return FormataData(Titulo.DataDesconto, Formato);
  return QString(Formato.size(), QLatin1Char('0'));
}

QString TKvBancoClass::DefineCodigoMulta(const TKvTitulo& Titulo) {
  return Titulo.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0");
}

// A fine without its own date starts the day after the due date. Without a fine, the field is
// zeros at the format's length.
QString TKvBancoClass::DefineDataMulta(const TKvTitulo& Titulo, const QString& Formato) {
  if (!(Titulo.PercentualMulta > 0)) return QString(Formato.size(), QLatin1Char('0'));
  return FormataData(Titulo.DataMulta > 0 ? Titulo.DataMulta : Titulo.Vencimento() + 1, Formato);
}

// Positions are counted from 1 as in the layouts, and mid from 0, hence the -1: position 46 of a
// 240 line is index 45. A line too short gives a shorter or empty text, not an error.
QString TKvBancoClass::DefineNossoNumeroRetorno(const QString& Linha) {
  const int tamanho = Boleto().LerNossoNumeroCompleto ? TamanhoMaximoNossoNum : DefineTamanhoNossoNumeroRetorno();
  return Linha.mid(DefinePosicaoNossoNumeroRetorno() - 1, tamanho);
}

int TKvBancoClass::DefineTamanhoContaRemessa() { return TamanhoConta; }
int TKvBancoClass::DefineTamanhoAgenciaRemessa() { return TamanhoAgencia; }
// The layout set for remittances also decides where returns are read, so LayoutRemessa must match
// the file being read.
int TKvBancoClass::DefinePosicaoNossoNumeroRetorno() { return Boleto().LayoutRemessa == c240 ? 46 : 71; }
int TKvBancoClass::DefineTamanhoNossoNumeroRetorno() { return TamanhoMaximoNossoNum; }
int TKvBancoClass::DefinePosicaoCarteiraRetorno() { return Boleto().LayoutRemessa == c240 ? 39 : 22; }

QString TKvBancoClass::DefineTipoInscricao() {
  return Cedente().TipoInscricao == pFisica ? QStringLiteral("1") : QStringLiteral("2");
}

QString TKvBancoClass::DefineResponEmissao() {
  switch (Cedente().ResponEmissao) {
    case tbBancoEmite: return QStringLiteral("1");
    case tbBancoReemite: return QStringLiteral("4");
    case tbBancoNaoReemite: return QStringLiteral("5");
    default: return QStringLiteral("2");
  }
}

QString TKvBancoClass::DefineCampoConvenio(int Tamanho) {
  // Zero-filled; a longer agreement is left whole for the record to refuse.
  const QString c = Cedente().Convenio.trimmed();
  return c.size() >= Tamanho ? c : PreencheEsquerda(c, Tamanho);
}

// Only the first character is kept, as the field has one position; a missing digit is written "0".
QString TKvBancoClass::DefineCampoDigitoAgencia() {
  const QString d = Cedente().AgenciaDigito;
  return d.isEmpty() ? QStringLiteral("0") : d.left(1);
}

QString TKvBancoClass::DefineCampoDigitoConta() {
  const QString d = Cedente().ContaDigito;
  return d.isEmpty() ? QStringLiteral("0") : d.left(1);
}

QString TKvBancoClass::DefineCampoDigitoAgenciaConta() {
  const QString d = Cedente().DigitoVerificadorAgenciaConta;
  // A missing joint digit is a blank, unlike the branch and account digits, which fall back to
  // "0".
  return d.isEmpty() ? QStringLiteral(" ") : d.left(1);
}

QString TKvBancoClass::DefineUsoExclusivoHeader240() {
  // 20 + 20 + 29 = 69 characters. An override must keep that total or what follows it in the
  // header moves.
  return Espacos(20) + PreencheDireita(QStringLiteral("REMESSA-PRODUCAO"), 20) + Espacos(29);
}

QString TKvBancoClass::DefineCodigoBeneficiarioHeader() { return QString(); }

QString TKvBancoClass::DefineTipoDocumento() {
  return Cedente().TipoDocumento == tdoEscritural ? QStringLiteral("2") : QStringLiteral("1");
}

// The five Validar methods only check that the field is filled in and throw EKvErro when it is
// not; a bank with other needs overrides the one concerned.
void TKvBancoClass::ValidarAgencia() {
  if (Cedente().Agencia().isEmpty()) throw EKvErro(QStringLiteral("Agência não informada"));
}
void TKvBancoClass::ValidarAgenciaDigito() {
  if (Cedente().AgenciaDigito.isEmpty()) throw EKvErro(QStringLiteral("Dígito da agência não informado"));
}
void TKvBancoClass::ValidarConta() {
  if (Cedente().Conta().isEmpty()) throw EKvErro(QStringLiteral("Conta não informada"));
}
void TKvBancoClass::ValidarContaDigito() {
  if (Cedente().ContaDigito.isEmpty()) throw EKvErro(QStringLiteral("Dígito da conta não informado"));
}
void TKvBancoClass::ValidarNomeCedente() {
  if (Cedente().Nome.isEmpty()) throw EKvErro(QStringLiteral("Nome do cedente não informado"));
}

// Runs the check digit in a fixed order: reset, weights, text, calculation, conversion. A
// multiplier of 0 means not set, and leaves the weight the calculator has after Limpar. A bank can
// therefore change the weights by its fields, and the text or the conversion by overriding those
// two steps.
QString TKvBancoClass::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  KvCalcDigito.Limpar();
  if (MultiplicadorInicial > 0) KvCalcDigito.PesoInicial = MultiplicadorInicial;
  if (MultiplicadorFinal > 0) KvCalcDigito.PesoFinal = MultiplicadorFinal;
  if (MultiplicadorAtual > 0) KvCalcDigito.PesoAtual = MultiplicadorAtual;
  KvCalcDigito.Documento = MontarCampoCalculoNossoNumero(Titulo);
  KvCalcDigito.Calcular();
  return ConverterDigitoNossoNumero();
}

int TKvBancoClass::CalcularTamMaximoNossoNumero(const QString&, const QString&, const QString&) {
  return TamanhoMaximoNossoNum;
}

// Writes the enumeration's numeric value, so reordering TKvTipoDesconto would change the text.
QString TKvBancoClass::TipoDescontoToString(TKvTipoDesconto Tipo) { return QString::number(int(Tipo)); }

// Neutral defaults for a bank without tables: empty texts, and one fixed kind or code. With them
// DescricaoCodigoLido always ends in its text for codes without description.
QString TKvBancoClass::TipoOcorrenciaToDescricao(TKvTipoOcorrencia) { return QString(); }
TKvTipoOcorrencia TKvBancoClass::CodOcorrenciaToTipo(int) { return toRemessaRegistrar; }
QString TKvBancoClass::TipoOcorrenciaToCod(TKvTipoOcorrencia) { return QString(); }
QString TKvBancoClass::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia, int) { return QString(); }
QString TKvBancoClass::CodMotivoRejeicaoTextoToDescricao(TKvTipoOcorrencia, const QString&) { return QString(); }
QString TKvBancoClass::ComplementoOcorrenciaToDescricao(TKvComplementoOcorrencia) { return QString(); }
QString TKvBancoClass::ComplementoOcorrenciaToCodigo(TKvComplementoOcorrencia) { return QString(); }
TKvTipoOcorrencia TKvBancoClass::CodOcorrenciaToTipoRemessa(int) { return toRemessaRegistrar; }
QString TKvBancoClass::TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia) { return QStringLiteral("01"); }

QString TKvBancoClass::NossoNumeroEmitido(const QString& NossoNumeroLido) {
  return SemZerosEsquerda(SoDigitos(NossoNumeroLido));
}

QString TKvBancoClass::TextoDoCodigoLido(int) { return QString(); }

QString TKvBancoClass::DescricaoCodigoLido(const QString& Codigo) {
  qint64 n = 0;
  // The limit of 999 keeps the conversion to int exact; longer or non-numeric codes go straight to
  // the fallback, which repeats the code as read.
  if (LeDigitos(Codigo, n) && n <= 999) {
    const QString proprio = TextoDoCodigoLido(int(n));
    if (!proprio.isEmpty()) return proprio;
    const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(int(n));
    qint64 volta = -1;
    // The return trip guards against a wrong text: if codes 6 and 17 map to one kind whose code is
    // 6, then 17 comes back as 6 and does not take the description of 6.
    if (LeInteiro(TipoOcorrenciaToCod(tipo), volta) && volta == n) {
      const QString d = TipoOcorrenciaToDescricao(tipo);
      if (!d.isEmpty()) return d;
    }
  }
  return Codigo + QStringLiteral(" - Ocorrência sem descrição");
}

QString TKvBancoClass::MotivoSemDescricao(int Codigo) {
  // Zero-filled to two digits, a longer number keeping its first two; the code
  // itself stays whole in the slip's MotivoRejeicaoComando.
  return PreencheEsquerda(QString::number(Codigo), 2) + QStringLiteral(" - Outros Motivos");
}

// Builds the 43 digits without the check digit, computes it over them and inserts it as the fifth.
// From there on positions move by one: the due-date factor ends up in 6 to 9, the amount in 10 to
// 19 and the free field in 20 to 44.
QString TKvBancoClass::MontarCodigoBarras(const TKvTitulo& Titulo) {
  TRegistroCnab corpo = Registro(43, QStringLiteral("código de barras"), &Titulo);
  const QString livre = MontarCampoLivre(Titulo);
  // The base MontarCampoLivre returns an empty text, so a bank that does not override it is
  // refused here.
  if (livre.size() != 25 || !SoTemDigitos(livre))
    throw EKvBoletoRecusa(QStringLiteral("Boleto %1: o campo livre do código de barras do %2 não tem 25 dígitos: \"%3\"")
                              .arg(Nome, Titulo.Identificacao(), livre));
  corpo.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(19, 43, livre);
  const QString c = corpo.Texto();
  return c.left(4) + CalcularDigitoCodigoBarras(c) + c.mid(4);
}

QString TKvBancoClass::MontarCampoNossoNumero(const TKvTitulo& Titulo) { return Titulo.NossoNumero(); }

// Rearranges the 44 digits into the typed line. The free field (from index 19) is split 5, 10 and
// 10: the first part follows bank and currency, and each of the three groups gets its own modulo
// 10 digit. The barcode's check digit stands alone, and the last 14 digits are factor and amount.
// A text that is not 44 digits gives an empty line, not an exception.
QString TKvBancoClass::MontarLinhaDigitavel(const QString& CodigoBarras, const TKvTitulo&) {
  if (CodigoBarras.size() != 44 || !SoTemDigitos(CodigoBarras)) return QString();
  KvCalcDigito.Modulo10();
  auto campo = [&](const QString& digitos) -> QString {
    KvCalcDigito.Documento = digitos;
    KvCalcDigito.Calcular();
    const QString d = digitos + QString::number(KvCalcDigito.DigitoFinal());
    // The dot goes after the fifth digit of each group: the first group has 9 digits plus one,
    // shown as 5.5, and the others 10 plus one, shown as 5.6.
    return d.left(5) + u'.' + d.mid(5);
  };
  return campo(CodigoBarras.left(4) + CodigoBarras.mid(19, 5)) + u' ' + campo(CodigoBarras.mid(24, 10)) + u' ' +
         campo(CodigoBarras.mid(34, 10)) + u' ' + CodigoBarras.mid(4, 1) + u' ' + CodigoBarras.mid(5, 14);
}

QString ComDigitoSeHouver(const QString& Numero, const QString& Digito) {
  return Digito.isEmpty() ? Numero : Numero + u'-' + Digito;
}

QString TKvBancoClass::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  // Gives for example "1234-5/67890-1"; a part without a check digit loses its dash, not the
  // slash.
  return ComDigitoSeHouver(c.Agencia(), c.AgenciaDigito) + u'/' + ComDigitoSeHouver(c.Conta(), c.ContaDigito);
}

QString TKvBancoClass::MontarCampoCarteira(const TKvTitulo& Titulo) { return Titulo.Carteira(); }

void TKvBancoClass::GerarRegistroTransacao400(TKvTitulo&, QStringList&) {}
QString TKvBancoClass::GerarRegistroTransacao240(const TKvTitulo&) { return QString(); }

QString TKvBancoClass::CalcularNomeArquivoRemessa() {
  TKvBoleto& b = Boleto();
  // A name set on the component is used as it stands, without looking whether the file exists; the
  // numbering below applies only to generated names.
  if (!b.NomeArqRemessa.isEmpty()) return CaminhoSistema(b.DirArqRemessa + u'/' + b.NomeArqRemessa);
  const QString dia = FormataData(b.Agora(), QStringLiteral("ddmm"));
  // Takes the first free number of the day: on 5 March the names run from cb050301.rem to
  // cb050399.rem. Nothing is created here, so a second call before the file is written gives the
  // same name.
  for (int n = 1; n <= 99; ++n) {
    const QString nome = CaminhoSistema(b.DirArqRemessa + QStringLiteral("/cb") + dia + InteiroComZeros(n, 2) +
                                        QStringLiteral(".rem"));
    if (!QFileInfo::exists(nome)) return nome;
  }
  throw EKvBoletoRecusa(
      QStringLiteral("Os 99 arquivos de remessa do dia (cb%101.rem a cb%199.rem) já existem na pasta %2").arg(dia, b.DirArqRemessa));
}

TKvBancoClass::CampoBeneficiario240 TKvBancoClass::CampoDoHeaderDeArquivo(const QString& Campo, int De, int Tamanho) {
  // Starts with the same place in both headers and then adjusts the lot's. The document at 19 goes
  // from 14 to 15 positions, and a branch at 53 is found at 54 in the lot; a field before 19 stays
  // where it is.
  CampoBeneficiario240 c{Campo, De, Tamanho, De, Tamanho};
  if (De == 19) {
    c.TamanhoLote = Tamanho + 1;
  } else if (De > 19) {
    c.DeLote = De + 1;
  }
  return c;
}

TKvBancoClass::CampoBeneficiario240 TKvBancoClass::CampoDoHeaderDeLote(const QString& Campo, int De, int Tamanho) {
  return CampoBeneficiario240{Campo, 0, 0, De, Tamanho};
}

// The generic reader's beneficiary: the document, the agreement, the branch and the
// account (or the beneficiary's code where the bank's headers carry it instead).
QList<TKvBancoClass::CampoBeneficiario240> TKvBancoClass::BeneficiarioRetorno240(const QString&) {
  QList<CampoBeneficiario240> c{CampoDoHeaderDeArquivo(QStringLiteral("o CNPJ/CPF"), 19, 14),
                                CampoDoHeaderDeArquivo(QStringLiteral("o convênio"), 33, 20),
                                CampoDoHeaderDeArquivo(QStringLiteral("a agência"), 53, 5)};
  // Only whether the code is blank matters here, not its content. Both alternatives start at 59,
  // but the code takes 14 positions and the account 12.
  if (!DefineCodigoBeneficiarioHeader().trimmed().isEmpty())
    c << CampoDoHeaderDeArquivo(QStringLiteral("o código do beneficiário"), 59, 14);
  else
    c << CampoDoHeaderDeArquivo(QStringLiteral("a conta"), 59, 12);
  return c;
}

TKvBancoClass::ContaSegmentoT240 TKvBancoClass::ContaDoSegmentoT240() { return ContaSegmentoT240{}; }

// Returns true or throws EKvBoletoRecusa; it never returns false. Nothing is compared when the
// component takes the beneficiary from the file.
bool TKvBancoClass::ValidarDadosRetorno(const QString& Agencia, const QString& Conta, bool CompararCodigo,
                                        const QString& CNPJCPF) {
  const TKvBoleto& b = Boleto();
  if (b.LeCedenteRetorno) return true;
  const TKvCedente& c = b.Cedente;
  // Only the beneficiary's document is reduced to digits, so the caller must pass the file's
  // already without punctuation. An empty one is not compared.
  if (!CNPJCPF.isEmpty() && CNPJCPF != SoDigitos(c.CNPJCPF()))
    throw EKvBoletoRecusa(QStringLiteral("CNPJ\\CPF: %1 do arquivo não corresponde aos dados do Cedente!").arg(CNPJCPF));
  // Without an account the branch is not compared either.
  if (Conta.isEmpty()) return true;
  auto numero = [](const QString& t) {
    qint64 v = 0;
    return LeInteiro(t, v) ? v : 0;
  };
  // The file's field is a number only when it is all digits: a sign or a letter
  // ("+101", "ABCD") never stands for the beneficiary's, a blank one is 0.
  auto doArquivo = [](const QString& t) -> qint64 {
    qint64 v = 0;
    return LeDigitos(t, v) ? v : t.trimmed().isEmpty() ? 0 : -1;
  };
  // Compared as numbers, so "01234" in the file matches "1234". A field with letters or a sign
  // becomes -1, which no number made only of digits can equal.
  const bool agenciaIgual = doArquivo(Agencia) == numero(SoDigitos(c.Agencia()));
  bool contaIgual;
  if (CompararCodigo) {
    contaIgual = doArquivo(Conta) == numero(SoDigitos(c.CodigoCedente));
  } else {
    // The file's account against as many last digits of the beneficiary's, the
    // beneficiary's zero-filled to the file's width first (a file that writes the
    // account in 12 positions matches a 7-digit account).
    const QString nossa = PreencheEsquerda(SoDigitos(c.Conta()), qMax(int(Conta.size()), int(SoDigitos(c.Conta()).size())));
    // Compared as text over the file's width: "000001234567" matches account 1234567, and a file
    // carrying only "34567" matches its last five digits.
    contaIgual = Conta == nossa.right(Conta.size());
  }
  if (!agenciaIgual || !contaIgual)
    throw EKvBoletoRecusa(
        QStringLiteral("Agencia: %1 \\ Conta: %2 do arquivo não correspondem aos dados do Cedente!").arg(Agencia, Conta));
  return true;
}

}  // namespace kvboleto
