/*
 * Issues slips of bank 399 and exchanges files with it: it writes CNAB 400 and reads CNAB 400 and
 * 240. Nearly everything turns on whether the wallet is registered ("CSB" or 1) or not ("CNR" or
 * 2), which decides the own number's width and digits, the barcode's layout and whether a title
 * may enter a remittance. While a return is read, two member flags widen the own number that
 * titles accept; guards reset them on leaving, even through an exception. Return codes become
 * kinds through tables, and the code read is kept beside the kind because several codes share one.
 */
#include "finance/boleto/banks/KvBancoHSBC.h"

#include <QDate>

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvMotivosRejeicao.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// Return codes and the kinds they read as.
const cnab::CodigoTipo kOcorrenciasHSBC[] = {
    {2, toRetornoEntradaConfirmada},
    {3, toRetornoEntradaRejeitada},
    {6, toRetornoLiquidacaoNormal},
    {9, toRetornoBaixadoAutomaticamenteArquivo},
    {10, toRetornoBaixadoConformeInstrucoesAgencia},
    {11, toRetornoSerArquivoTitulosPendentes},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidacaoCartorio},
    {16, toRetornoLiquidacaoNormal},
    {17, toRetornoLiquidacaoAposBaixaTituloNaoRegistrado},
    {18, toRetornoAcertoDepositaria},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {21, toRetornoAcertoControleParticipante},
    {22, toRetornoConfirmacaoPedidoAlteracaoOutrosDados},
    {23, toRetornoEntradaTituloCartorio},
    {24, toRetornoEntradaRejeitadaCepIrregular},
    {27, toRetornoBaixaRejeitada},
    {28, toRetornoDebitoTarifasCustas},
    {29, toRetornoOcorrenciasPagador},
    {30, toRetornoAlteracaoOutrosDadosRejeitados},
    {31, toRetornoLiquidacaoConta},
    {32, toRetornoComandoRecusado},
    {33, toRetornoConfirmacaoPedidoAlteracaoOutrosDados},
    {34, toRetornoRetiradoCartorioManutencaoCarteira},
    {35, toRetornoDesagendamentoDebitoAutomatico},
    {38, toRetornoLiquidadoSemRegistro},
    {99, toRetornoEntradaRejeitada},
};

// The text of each code a kind writes.
const cnab::TextoCodigo kDescricoesHSBC[] = {
    {2, u"02-Entrada Confirmada"},
    {3, u"03-Entrada Rejeitada"},
    {6, u"06-Liquidação normal"},
    {9, u"09-Baixado Automaticamente via Arquivo"},
    {10, u"10-Baixado conforme instruções da Agência"},
    {11, u"11-Em Ser - Arquivo de Títulos pendentes"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Vencimento Alterado"},
    {15, u"15-Liquidação em Cartório"},
    {16, u"16-Titulo Pago em Cheque - Vinculado"},
    {17, u"17-Liquidação após baixa ou Título não registrado"},
    {18, u"18-Acerto de Depositária"},
    {19, u"19-Confirmação Recebimento Instrução de Protesto"},
    {20, u"20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, u"21-Acerto do Controle do Participante"},
    {22, u"22-Titulo com Pagamento Cancelado"},
    {23, u"23-Entrada do Título em Cartório"},
    {24, u"24-Entrada rejeitada por CEP Irregular"},
    {27, u"27-Baixa Rejeitada"},
    {28, u"28-Débito de tarifas/custas"},
    {29, u"29-Ocorrências do Sacado"},
    {30, u"30-Alteração de Outros Dados Rejeitados"},
    {31, u"31-Liquidação normal em Cheque/Compensação/Banco Correspondente"},
    {32, u"32-Instrução Rejeitada"},
    {35, u"35-Desagendamento do débito automático"},
    {38, u"38-Liquidação de título não registrado - em dinheiro"},
};

// Remittance instruction codes, both ways; another kind is a registration ("01").
const cnab::CodigoTipo kInstrucoesHSBC[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {8, oc14::toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {18, toRemessaSustarProtestoBaixarTitulo},
    {19, toRemessaSustarProtestoManterCarteira},
    {31, oc14::toRemessaAlterarOutrosDados},
};

// Document kinds of the CNAB 400 detail; another text goes as it is.
const cnab::EspecieCodigo kEspeciesHSBC[] = {{"DP", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                                             {"DS", "10"}, {"SD", "08"}, {"CE", "09"}, {"PD", "98"}};

// The wallet as a number (0 when it is not one): "1" and "001" are the same wallet.
qint64 numeroCarteiraHSBC(const QString& Carteira) {
  qint64 n = 0;
  return LeInteiro(Carteira, n) ? n : 0;
}

// Accepts the letters or the number in any padding, as "2" or "02". A wallet that is neither this
// nor registered is refused by MontarCodigoBarras, while the other methods treat it as not
// registered.
bool naoRegistradaHSBC(const QString& Carteira) { return Carteira == u"CNR" || numeroCarteiraHSBC(Carteira) == 2; }

// Being noreturn, it lets both readers carry on after their bank check without a return of their
// own.
[[noreturn]] void naoEDoHSBC(const TKvBoleto& Boleto, const QString& Nome) {
  throw EKvBoletoRecusa(Boleto.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
}

}  // namespace

// Thirteen is the own number's width for the unregistered wallet; CalcularTamMaximoNossoNumero
// narrows it for the registered one. The five digits of TamanhoConta also decide in LerRetorno240
// whether the file's account can be taken.
TKvBancoHSBC::TKvBancoHSBC(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 399;
  Digito = 9;
  Nome = QStringLiteral("HSBC");
  TamanhoMaximoNossoNum = 13;
  TamanhoAgencia = 4;
  TamanhoConta = 5;
  TamanhoCarteira = 3;
}

bool TKvBancoHSBC::EscreveRemessa(TKvLayoutRemessa Layout) const { return Layout == c400; }

// The test the rest of the class branches on. The letters must be upper case; a wallet that is
// neither "CSB" nor a number counts as 0 and so as not registered.
bool TKvBancoHSBC::Registrada(const QString& Carteira) {
  return Carteira == u"CSB" || numeroCarteiraHSBC(Carteira) == 1;
}

// The width depends on the wallet and on what is being read: a registered wallet has 5 digits when
// issuing, 11 in a CNAB 400 return that is not CNR and 13 in a CNAB 240 return, and any other
// wallet has 13. An empty wallet is refused because no width could be chosen, so a title needs its
// wallet before its own number.
int TKvBancoHSBC::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString&, const QString&) {
  const QString carteira = Carteira.trimmed();
  if (carteira.isEmpty())
    throw EKvBoletoRecusa(QStringLiteral("Banco HSBC requer que a carteira seja informada antes do Nosso Número."));
  // A return's own number carries its check digit: the class's width while reading, or
  // the printed number's eleven digits in a registered CNAB 400 return, so that the
  // title keeps them as the remittance sent them.
  if (Registrada(carteira) && !lendo_) return 5;
  if (Registrada(carteira) && lendoRegistrada400_) return 11;
  return TamanhoMaximoNossoNum;
}

// Day of the year in three digits and then the last digit of the year: 15 March 2024 is day 75 and
// gives "0754", 31 December 2023 gives "3653". An unset date gives "0000", which keeps the four
// positions of the barcode field.
QString TKvBancoHSBC::CalcularDataJuliano(TDateTime Data) {
  if (Data == 0) return QStringLiteral("0000");
  const QDate d = DateToQDate(Data);
  return QStringLiteral("%1%2").arg(d.dayOfYear(), 3, 10, QLatin1Char('0')).arg(d.year() % 10);
}

// Returns three characters for the unregistered wallet: a first digit over the thirteen-digit
// number, a fixed "4", and a second digit over a sum. The sum takes in the due date and the
// beneficiary's code, so both must be final before the number is printed.
QString TKvBancoHSBC::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  TRegistroCnab r = Registro(13, QStringLiteral("nosso número"), &Titulo);
  const QString nn = r.N(1, 13, SoDigitos(Titulo.NossoNumero()), QStringLiteral("o nosso número")).Texto();
  // Limpar() comes first because digitoRegistrada uses the same calculator and sets its final
  // weight to 7, which must not carry over into this calculation.
  auto modulo11 = [this](const QString& Texto) {
    KvCalcDigito.Limpar();
    KvCalcDigito.Documento = Texto;
    KvCalcDigito.Calcular();
    return QString::number(KvCalcDigito.DigitoFinal());
  };
  const QString d1 = modulo11(nn);
  // The code takes part in the sum as a number, so one with letters or a separator is refused
  // instead of counting as 0.
  qint64 cedente = 0;
  if (!LeInteiro(Cedente().CodigoCedente.trimmed(), cedente))
    throw EKvBoletoRecusa(QStringLiteral("Boleto HSBC: o código do cedente \"%1\" não é um número; o %2 não tem "
                                         "os dígitos do nosso número")
                              .arg(Cedente().CodigoCedente, Titulo.Identificacao()));
  const qint64 vencimento = FormataData(Titulo.Vencimento(), QStringLiteral("ddmmyy")).toLongLong();
  // With number 0000000123456, a first digit of 5, due date 15/03/24 and code 1234567, this adds
  // 12345654, 150324 and 1234567 and gives 13730545, whose modulo 11 is the last digit. The joined
  // text has fifteen digits, well within 64 bits.
  const qint64 soma = QString(nn + d1 + u'4').toLongLong() + vencimento + cedente;
  return d1 + u'4' + modulo11(QString::number(soma));
}

// For the registered wallet the result is eleven digits without a separator, which the barcode (19
// to 29) and the remittance detail (63 to 73) take as it is. For other wallets it is the number, a
// hyphen and the three characters of CalcularDigitoVerificador.
QString TKvBancoHSBC::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  if (!Registrada(Titulo.Carteira())) return Titulo.NossoNumero() + u'-' + CalcularDigitoVerificador(Titulo);
  const QString nn = SoDigitos(Titulo.NossoNumero());
  QString base;
  // Six digits or more are taken as the complete number and only padded: 1234567 becomes
  // "0001234567". A shorter one follows the five digits of the agreement: agreement 12345 and
  // number 678 become "1234500678". The digit is added to either.
  if (nn.size() >= 6) {
    TRegistroCnab r = Registro(10, QStringLiteral("nosso número"), &Titulo);
    base = r.N(1, 10, nn, QStringLiteral("o nosso número")).Texto();
  } else {
    TRegistroCnab r = Registro(10, QStringLiteral("nosso número"), &Titulo);
    base = r.N(1, 5, Cedente().Convenio.trimmed(), QStringLiteral("o convênio"))
               .N(6, 10, nn, QStringLiteral("o nosso número"))
               .Texto();
  }
  return base + digitoRegistrada(base);
}

// Expects the ten digits without the check digit. The final weight must be set after Limpar() and
// before Calcular(). NossoNumeroEmitido uses the same method to verify a number read, so writing
// and reading agree.
QString TKvBancoHSBC::digitoRegistrada(const QString& Base) {
  KvCalcDigito.Limpar();
  KvCalcDigito.PesoFinal = 7;
  KvCalcDigito.Documento = Base;
  KvCalcDigito.Calcular();
  return QString::number(KvCalcDigito.DigitoFinal());
}

// Undoes MontarCampoNossoNumero for the registered wallet, so that a number from a return can be
// matched with the one issued. Anything that does not have eleven digits is left to the base
// class.
QString TKvBancoHSBC::NossoNumeroEmitido(const QString& NossoNumeroLido) {
  const QString d = SoDigitos(NossoNumeroLido);
  if (d.size() != 11) return TKvBancoClass::NossoNumeroEmitido(NossoNumeroLido);
  // A digit that is not the ten digits' own names none of the titles: the number read
  // stays whole with its zeros, as no receivable keeps it.
  const QString base = d.left(10);
  // Here the digit is the eleventh and the first ten are the base it was worked out from.
  if (digitoRegistrada(base) != d.right(1)) return d;
  // A number of up to five digits is printed after the agreement.
  const QString convenio = SoDigitos(Cedente().Convenio.trimmed());
  // With agreement 12345, "1234500678" gives back "678"; "0001234567" does not begin with the
  // agreement and gives "1234567". An empty agreement compares as "00000", and dropping those
  // zeros leaves the same number. An agreement of more than five digits cannot be the prefix, so
  // it is not tried.
  if (convenio.size() <= 5 && base.left(5) == PreencheEsquerda(convenio, 5)) return SemZerosEsquerda(base.mid(5));
  return SemZerosEsquerda(base);
}

// The registered wallet prints the branch before the beneficiary's code; the others print the code
// alone.
QString TKvBancoHSBC::MontarCampoCodigoCedente(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  return Registrada(Titulo.Carteira()) ? c.Agencia() + u'-' + c.CodigoCedente : c.CodigoCedente;
}

// Builds 43 positions without the check digit, works the digit out over them and inserts it as the
// fifth character, which makes 44. Unlike the printed number, which falls back to the unregistered
// form, a wallet that is neither kind is refused before anything is built.
QString TKvBancoHSBC::MontarCodigoBarras(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const bool registrada = Registrada(Titulo.Carteira());
  if (!registrada && !naoRegistradaHSBC(Titulo.Carteira()))
    throw EKvBoletoRecusa(QStringLiteral("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\""));
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"));
  // Both branches fill positions 19 to 43, and the last position tells them apart: "1" for
  // registered, "2" for not. The registered layout carries the eleven-digit number with its digit
  // and the account.
  if (registrada) {
    r.N(19, 29, MontarCampoNossoNumero(Titulo), QStringLiteral("o nosso número"))
        .N(30, 33, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
        .N(34, 38, SoDigitos(c.Conta()), QStringLiteral("a conta"))
        .N(39, 40, SoDigitos(c.ContaDigito), QStringLiteral("o dígito da conta"))
        .L(41, 42, QStringLiteral("00"))
        .L(43, 43, QStringLiteral("1"));
  } else {
    // The unregistered layout carries the own number without its three check characters; the due
    // date goes in as day of the year, besides the due factor in 5 to 8.
    r.N(19, 25, c.CodigoCedente.trimmed(), QStringLiteral("o código do cedente"))
        .N(26, 38, SoDigitos(Titulo.NossoNumero()), QStringLiteral("o nosso número"))
        .L(39, 42, CalcularDataJuliano(Titulo.Vencimento()))
        .L(43, 43, QStringLiteral("2"));
  }
  const QString corpo = r.Texto();
  // The digit must be calculated on the body before it is inserted, as it covers the other 43
  // positions.
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoHSBC::TipoDoCodigo(int Codigo) {
  // A code the table does not list reads as toRetornoTipo206, so an unexpected occurrence does not
  // stop the return.
  TKvTipoOcorrencia t = toRetornoTipo206;
  return cnab::TipoDoCodigo(kOcorrenciasHSBC, Codigo, t) ? t : toRetornoTipo206;
}

// Two kinds are settled before the table. toRetornoTituloPagoChequeVinculado is not in it and is
// written "16", a code that reads back as toRetornoLiquidacaoNormal.
// toRetornoRetiradoCartorioManutencaoCarteira, read from 34, is written "02". Kinds without a code
// also give "02", and the others are padded to two digits, 6 becoming "06".
QString TKvBancoHSBC::CodigoDoTipo(TKvTipoOcorrencia Tipo) {
  if (Tipo == toRetornoTituloPagoChequeVinculado) return QStringLiteral("16");
  if (Tipo == toRetornoRetiradoCartorioManutencaoCarteira) return QStringLiteral("02");
  const int c = cnab::CodigoDoTipo(kOcorrenciasHSBC, Tipo);
  return c < 0 ? QStringLiteral("02") : InteiroComZeros(c, 2);
}

// Gives an empty string for a code without a text; 33, 34 and 99 are read as kinds but have none
// here.
QString TKvBancoHSBC::TextoDoCodigo(int Codigo) {
  const char16_t* t = cnab::TextoDoCodigo(kDescricoesHSBC, Codigo);
  return t ? QString::fromUtf16(t) : QString();
}

// Codes that are not listed, 01 among them, read as a registration. The same table serves
// CodigoRemessaDoTipo, so a new entry works in both directions.
TKvTipoOcorrencia TKvBancoHSBC::TipoRemessaDoCodigo(int Codigo) {
  TKvTipoOcorrencia t = toRemessaRegistrar;
  return cnab::TipoDoCodigo(kInstrucoesHSBC, Codigo, t) ? t : toRemessaRegistrar;
}

QString TKvBancoHSBC::CodigoRemessaDoTipo(TKvTipoOcorrencia Tipo) {
  return cnab::CodigoMovimento(kInstrucoesHSBC, Tipo);
}

TKvTipoOcorrencia TKvBancoHSBC::CodOcorrenciaToTipo(int Codigo) { return TipoDoCodigo(Codigo); }
QString TKvBancoHSBC::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) { return CodigoDoTipo(Tipo); }
// Describes the kind through the one code it is written with, so codes that share a kind, such as
// 3 and 99 or 22 and 33, cannot be told apart here.
QString TKvBancoHSBC::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  return TextoDoCodigo(TipoOcorrenciaToCod(Tipo).toInt());
}

// Starts from the code in the file and so keeps what the kind loses: 16 gives the text about the
// cheque although it shares its kind with 6.
QString TKvBancoHSBC::TextoDoCodigoLido(int Codigo) { return TextoDoCodigo(Codigo); }

QString TKvBancoHSBC::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  return MotivoRejeicaoCompartilhado(Tipo, Codigo);
}

TKvTipoOcorrencia TKvBancoHSBC::CodOcorrenciaToTipoRemessa(int Codigo) { return TipoRemessaDoCodigo(Codigo); }

// ---- CNAB 400 remittance ----

void TKvBancoHSBC::GerarRegistroHeader400(int, QStringList& Remessa) {
  // The remittance number passed in is not used. Positions 38 to 44 join the account and its
  // digits in seven places, five and two as the barcode splits them. The fixed 000001 requires
  // this to be the first record of the list.
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .L(27, 27, QStringLiteral("0"))
      .N(28, 31, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .L(32, 33, QStringLiteral("55"))
      .N(34, 37, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .N(38, 44, SoDigitos(c.Conta() + c.ContaDigito), QStringLiteral("a conta e o dígito"))
      .Brancos(45, 46)
      .A(47, 76, c.Nome)
      .L(77, 79, QStringLiteral("399"))
      .A(80, 94, QStringLiteral("HSBC"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .L(101, 105, QStringLiteral("01600"))
      .L(106, 108, QStringLiteral("BPI"))
      .Brancos(109, 110)
      .L(111, 117, QStringLiteral("LANCV08"))
      .Brancos(118, 394)
      .L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Writes one registered title as a 400-position record. The wallet is checked before any field is
// written, because the own number's layout and the fixed "1" in position 108 hold for the
// registered wallet alone.
void TKvBancoHSBC::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  if (!Registrada(Titulo.Carteira()))
    r.Recusa(63, 73, QStringLiteral("o nosso número"),
             QStringLiteral("é da carteira %1, sem registro: a remessa leva só títulos da carteira CSB")
                 .arg(Titulo.Carteira()));
  const QString movimento = CodigoRemessaDoTipo(Titulo.OcorrenciaOriginal.Tipo);
  // A discount date before 1 January 2000 counts as not set. The resulting date goes into all
  // three discount fields, at 74, 91 and 174, so they cannot disagree.
  const TDateTime dataDesconto = Titulo.DataDesconto < EncodeDate(2000, 1, 1) ? 0 : Titulo.DataDesconto;
  const QString especie = Titulo.EspecieDoc.trimmed();
  const char* codigoEspecie = cnab::CodigoDaEspecie(kEspeciesHSBC, especie);
  // The first instruction chooses the form of positions 206 to 218. "15" and "16" write a date and
  // the percentage, "22" and "24" the amount and the days (0 for "24"), "73" and "74" the
  // percentage and the days. A positive rebate with movement 04 or 05 comes before all of these;
  // without a fine the field is zeros.
  const QString instrucao1 = Titulo.Instrucao1.trimmed();
  const bool multa = Titulo.PercentualMulta > 0;
  // Applying the percentage to 100 turns it into hundredths: 2% of 100.00 is 2.00, or 200, written
  // "0200" in four positions. The next line applies it to the title, so 2% of 1500.00 gives 3000
  // cents.
  const qint64 percentual = CentavosDoPercentual(Currency(100), Titulo.PercentualMulta);
  const qint64 valorMulta = CentavosDoPercentual(Titulo.ValorDocumento(), Titulo.PercentualMulta);
  const int diasMora = DiasEntre(Titulo.DataMoraJuros, Titulo.Vencimento());

  // This chain runs up to position 205, the fine or rebate branches each fill exactly 206 to 218,
  // and the next chain goes on from 219. A new branch must cover those thirteen positions too.
  r.L(1, 3, QStringLiteral("102"))
      .N(4, 17, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .L(18, 18, QStringLiteral("0"))
      .N(19, 22, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .L(23, 24, QStringLiteral("55"))
      .N(25, 28, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .N(29, 35, SoDigitos(c.Conta() + c.ContaDigito), QStringLiteral("a conta e o dígito"))
      .Brancos(36, 37)
      .A(38, 62, Titulo.SeuNumero)
      .N(63, 73, MontarCampoNossoNumero(Titulo), QStringLiteral("o nosso número"))
      .Data(74, 79, dataDesconto, QStringLiteral("ddmmyy"))
      .Valor(80, 90, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Data(91, 96, dataDesconto, QStringLiteral("ddmmyy"))
      .Valor(97, 107, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .L(108, 108, QStringLiteral("1"))
      .L(109, 110, movimento)
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(140, 142, QStringLiteral("399"))
      .L(143, 147, QStringLiteral("00000"))
      .A(148, 149, codigoEspecie ? QString::fromLatin1(codigoEspecie) : cnab::EspecieNoCampo(r, 148, especie))
      .L(150, 150, QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .N(157, 158, instrucao1, QStringLiteral("a instrução 1"))
      .N(159, 160, Titulo.Instrucao2.trimmed(), QStringLiteral("a instrução 2"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, dataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"));
  // Positions 206-218: the rebate of a rebate instruction, else the fine an
  // instruction asks for, else zeros.
  if ((movimento == u"04" || movimento == u"05") && Titulo.ValorAbatimento > 0)
    r.Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"));
  else if ((instrucao1 == u"15" || instrucao1 == u"16") && multa)
    r.Data(206, 211, Titulo.DataMoraJuros, QStringLiteral("ddmmyy"))
        .N(212, 215, percentual, QStringLiteral("o percentual da multa"))
        .Brancos(216, 218);
  else if ((instrucao1 == u"22" || instrucao1 == u"24") && multa)
    r.Centavos(206, 215, valorMulta, QStringLiteral("a multa"))
        .N(216, 218, instrucao1 == u"22" ? diasMora : 0, QStringLiteral("os dias da multa"));
  else if ((instrucao1 == u"73" || instrucao1 == u"74") && multa)
    r.Brancos(206, 211)
        .N(212, 215, percentual, QStringLiteral("o percentual da multa"))
        .N(216, 218, diasMora, QStringLiteral("os dias da multa"));
  else r.Zeros(206, 218);
  r.L(219, 220,
      s.Pessoa == pFisica     ? QStringLiteral("01")
      : s.Pessoa == pJuridica ? QStringLiteral("02")
                              : QStringLiteral("99"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 312, s.Logradouro + s.Numero + s.Complemento)
      .Brancos(313, 314)
      .A(315, 326, s.Bairro)
      .N(327, 334, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(335, 349, s.Cidade)
      .A(350, 351, s.UF)
      .A(352, 390, s.SacadoAvalista.NomeAvalista)
      .A(391, 391, c.ResponEmissao != tbCliEmite ? QStringLiteral("S") : QString());
  // The field holds days counted from the due date: due on 10 March with protest on 15 March gives
  // 5. Without a protest date it is left blank rather than zero.
  if (Titulo.DataProtesto() > 0)
    r.N(392, 393, DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto()), QStringLiteral("os dias de protesto"));
  else r.Brancos(392, 393);
  // The record number is the list's size before this record is appended plus one, so the first
  // detail after the header is number 2.
  r.L(394, 394, QStringLiteral("9")).N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// ---- Returns ----

void TKvBancoHSBC::LerRetorno400(const QStringList& Linhas) {
  // Reads registered and CNR returns, which share the record but keep several fields in different
  // columns. The header is read, the file is checked against the beneficiary or the beneficiary
  // taken from it, and then the list is rebuilt.
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  // The flag changes what CalcularTamMaximoNossoNumero answers for the registered wallet. The
  // guard clears it on every way out, including a refused file; left set, it would make later
  // slips accept numbers wider than five digits.
  lendo_ = true;
  RestauraAoSair volta([this] { lendo_ = false; });
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  if (h.Inteiro(77, 3, -1) != Numero) naoEDoHSBC(b, Nome);
  const QString nome = h.Aparado(47, 30);
  const QString codigo = h.Texto(109, 11);
  const QString agencia = h.Aparado(28, 4);
  const QString conta = h.Aparado(38, 5);
  b.NumeroArquivo = int(h.Inteiro(389, 5, 0));
  b.DataArquivo = h.Data(95, 6, ano);
  // This text in the header is the one thing that tells the two files apart; from here on cnr
  // selects the columns.
  const bool cnr = h.Aparado(12, 15) == u"COBRANCA CNR";
  // Set before any title receives its number, since it brings the registered width to eleven
  // digits. It matters only while lendo_ is set too.
  lendoRegistrada400_ = !cnr;
  RestauraAoSair fimRegistrada([this] { lendoRegistrada400_ = false; });
  // A registered file has one credit date for all its titles, in the header; a CNR file gives it
  // title by title further down.
  if (!cnr) b.DataCreditoLanc = h.Data(120, 6, ano);
  // The header does not supply the document, so it is taken from the second line. value(1) gives
  // an empty text when the file has a single line, where at(1) would be out of range.
  const TLinhaRetorno segunda(Linhas.value(1), arquivo, 2);
  // The kind is the document's length: 11 takes the last eleven positions of the field, 7 to 17,
  // and 14 takes all of it, 4 to 17. Any other value leaves the document empty, and the comparison
  // below is then skipped.
  const qint64 inscricao = segunda.Inteiro(2, 2, 0);
  const QString documento = inscricao == 11 ? segunda.Texto(7, 11) : inscricao == 14 ? segunda.Texto(4, 14) : QString();
  if (!b.LeCedenteRetorno) {
    // The file's code and account are numbers only when all digits (a sign is none).
    auto numero = [](const QString& t, qint64 Padrao) {
      // The two sides are given different defaults, -1 for the file and 0 for the beneficiary, so
      // a file code with letters does not match an empty configured one. Comparing as numbers
      // ignores padding: "00001234567" equals "1234567".
      qint64 n = 0;
      return LeDigitos(t, n) ? n : Padrao;
    };
    if (!documento.isEmpty() && documento != SoDigitos(c.CNPJCPF()))
      throw EKvBoletoRecusa(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
    if (numero(codigo, -1) != numero(SoDigitos(c.CodigoCedente), 0))
      throw EKvBoletoRecusa(QStringLiteral("Cedente do arquivo inválido\r\rInformado = %1\rEsperado = %2")
                                .arg(SoDigitos(c.CodigoCedente), codigo));
    // Unlike code and account, the branch is compared as text, so "0123" and "123" are different.
    if (agencia != SoDigitos(c.Agencia()))
      throw EKvBoletoRecusa(QStringLiteral("Agencia do arquivo inválido\r\rInformado = %1\rEsperado = %2")
                                .arg(SoDigitos(c.Agencia()), agencia));
    if (numero(conta, -1) != numero(c.Conta(), 0))
      throw EKvBoletoRecusa(QStringLiteral("Conta do arquivo inválido\r\rInformado = %1\rEsperado = %2")
                                .arg(numero(c.Conta(), 0))
                                .arg(numero(conta, -1)));
  }
  // The file's beneficiary, whether or not it was asked for; the kind first, the
  // document being validated as the kind it is.
  c.Nome = nome;
  c.TipoInscricao = inscricao == 11 ? pFisica : pJuridica;
  if (!cnr) c.SetCNPJCPF(documento);
  c.SetAgencia(agencia);
  c.AgenciaDigito.clear();
  c.SetConta(conta);
  c.ContaDigito = h.Texto(43, 2);
  // Taken from the file, the beneficiary also carries the file's code: a CNR file
  // names no document, and one company may hold several codes (a code of zeros names
  // none and is not taken).
  if (b.LeCedenteRetorno && !QString(codigo).remove(u'0').trimmed().isEmpty()) c.CodigoCedente = codigo.trimmed();
  // Cleared once the checks above have passed, so a file refused there leaves the earlier titles
  // in place.
  b.ListadeBoletos.Clear();
  // Header and trailer are left out by the bounds, and records of other types by the test on the
  // first character.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = cnr ? l.Texto(117, 6) : l.Texto(38, 25);
    t->NumeroDocumento = l.Texto(117, 10);
    const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(int(l.Inteiro(109, 2, 0)));
    t->OcorrenciaOriginal.Tipo = tipo;
    // The kind alone cannot say whether 6 or 16 was read; the code is kept for that.
    t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 109);
    // Two blanks are "00"; anything else that is not a number refuses the file.
    auto estrito = [&l](int De, const QString& Campo) {
      return l.Texto(De, 2) == u"  " ? 0 : int(l.InteiroEstrito(De, 2, Campo));
    };
    // This second reading of the same field is strict where the one that chose the kind was
    // lenient, so a code with letters refuses the file here.
    const int ocorrencia = estrito(109, QStringLiteral("o código de ocorrência"));
    // Occurrence 19 has a one-letter answer in position 295 instead of numeric reasons. Any letter
    // other than "A" gets the text for "D", while the letter itself is stored as read.
    if (ocorrencia == 19) {
      const QString resposta = l.Texto(295, 1);
      t->MotivoRejeicaoComando.append(resposta);
      t->DescricaoMotivoRejeicaoComando.append(resposta == u"A" ? QStringLiteral("A - Aceito")
                                                                : QStringLiteral("D - Desprezado"));
    } else {
      // Five reasons of two digits start at 319, 321, 323, 325 and 327. Code and text are appended
      // together, so both lists keep the same indexes.
      for (int m = 0; m < 5; ++m) {
        const int motivo = estrito(319 + 2 * m, QStringLiteral("o motivo"));
        const QString lido = l.Texto(319 + 2 * m, 2) == u"  " ? QStringLiteral("00") : l.Texto(319 + 2 * m, 2);
        // A zero counts as a reason in the first place only, and a blank there is recorded as
        // "00". Reasons "00", "05", "00", "00", "00" therefore leave two entries, "00" and "05".
        if (m == 0 && motivo == 0) {
          // For these six occurrences reason 00 has a description looked up by kind; for the
          // others it means that no reason was given.
          const bool sempre = ocorrencia == 2 || ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 10 ||
                              ocorrencia == 15 || ocorrencia == 17;
          t->MotivoRejeicaoComando.append(lido);
          t->DescricaoMotivoRejeicaoComando.append(sempre ? CodMotivoRejeicaoToDescricao(tipo, 0)
                                                          : QStringLiteral("Sem Motivo"));
        } else if (motivo != 0) {
          t->MotivoRejeicaoComando.append(lido);
          t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, motivo));
        }
      }
    }
    t->DataOcorrencia = l.Data(111, 6, ano);
    t->SetVencimento(l.Data(147, 6, ano));
    t->SetValorDocumento(l.Valor(153, 13));
    t->ValorIOF = Currency();
    t->ValorAbatimento = l.Valor(228, 13);
    t->ValorDesconto = l.Valor(241, 13);
    t->ValorMoraJuros = l.Valor(267, 13);
    t->ValorOutrosCreditos = Currency();
    t->ValorRecebido = l.Valor(254, 13);
    // The wallet goes before the own number because the number's permitted width is worked out
    // from the wallet, and an empty wallet has none.
    t->SetCarteira(l.Texto(108, 1));
    t->SetNossoNumero(cnr ? l.Texto(63, 13) : l.Texto(127, 11));
    t->ValorDespesaCobranca = l.Valor(176, 13);
    t->ValorOutrasDespesas = Currency();
    // Zeros mean no credit yet, and the title's date is then left untouched.
    if (cnr && l.Inteiro(83, 6, 0) != 0) t->DataCredito = l.Data(83, 6, ano);
  }
}

// Walks the segments of a CNAB 240 return: each T opens a title and the U after it completes it.
// Only lendo_ is set here, so the own number keeps the full thirteen positions read from the T
// segment even for the registered wallet.
void TKvBancoHSBC::LerRetorno240(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  lendo_ = true;
  RestauraAoSair volta([this] { lendo_ = false; });
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  if (h.Texto(1, 3) != u"399") naoEDoHSBC(b, Nome);
  const QString agencia = h.Aparado(53, 5);
  const QString conta = h.Aparado(59, 12);
  const QString digitoConta = h.Texto(71, 1);
  const QString nome = h.Aparado(73, 30);
  b.NumeroArquivo = int(h.Inteiro(158, 6, 0));
  b.DataArquivo = h.Data(144, 8, ano);
  const TLinhaRetorno lote(Linhas.at(1), arquivo, 2);
  // The credit date is in the lot header and serves the whole file; zeros there leave the date
  // already held as it is.
  if (lote.Inteiro(200, 6, 0) != 0) b.DataCreditoLanc = lote.Data(200, 8, ano);
  // Both cuts end at position 33 of the lot header: a company uses the last fourteen digits, a
  // person the last eleven.
  const QString documento =
      c.TipoInscricao == pJuridica ? lote.Aparado(19, 15).right(14) : lote.Aparado(23, 11).right(11);
  // Runs before the beneficiary is changed, while it still holds the data the file has to be
  // compared with.
  ValidarDadosRetorno(agencia, conta + digitoConta, true, documento);
  if (b.LeCedenteRetorno) {
    c.Nome = nome;
    c.TipoInscricao = lote.Texto(18, 1) == u"1" ? pFisica : pJuridica;
    c.SetCNPJCPF(documento);
    c.SetAgencia(agencia);
    c.AgenciaDigito = QStringLiteral("0");
    // The file's account is the beneficiary's code: the account is taken when it fits
    // the bank's five digits, the code always.
    if (SemZerosEsquerda(SoDigitos(conta)).size() <= TamanhoConta) c.SetConta(conta);
    c.ContaDigito = digitoConta;
    // The digit is part of the code, so account "123456" with digit "7" becomes code "1234567".
    c.CodigoCedente = conta + digitoConta;
  }
  b.ListadeBoletos.Clear();
  // Points to the title of the latest T segment. A U segment that comes before any T has no title
  // to complete and is skipped.
  TKvTitulo* t = nullptr;
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    const QString segmento = l.Texto(14, 1);
    if (segmento == u"T") {
      t = b.CriarTituloNaLista();
      t->SeuNumero = l.Aparado(59, 15);
      t->NumeroDocumento = l.Texto(59, 15);
      const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(int(l.Inteiro(16, 2, 0)));
      t->OcorrenciaOriginal.Tipo = tipo;
      t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 16);
      t->SetVencimento(l.Data(74, 8, ano));
      t->SetValorDocumento(l.Valor(82, 15));
      t->ValorDespesaCobranca = l.Valor(199, 15);
      // As in the CNAB 400 reader, the wallet has to be set first because the own number's width
      // depends on it.
      t->SetCarteira(l.Texto(58, 1));
      t->SetNossoNumero(l.Texto(38, 13));
      t->CodigoLiquidacao = l.Texto(214, 10);
      // Splits the ten positions kept whole in CodigoLiquidacao into pairs at 214, 216, 218, 220
      // and 222. Blank pairs are skipped wherever they stand, and code and text are appended
      // together.
      for (int m = 0; m < 5; ++m) {
        const QString motivo = l.Texto(214 + 2 * m, 2);
        if (motivo.trimmed().isEmpty()) continue;
        t->MotivoRejeicaoComando.append(motivo);
        t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(tipo, int(l.Inteiro(214 + 2 * m, 2, 0))));
      }
      const qint64 banco = l.Inteiro(97, 3, -1);
      // Zero in the paying bank's field is recorded as this bank, 399.
      t->Liquidacao.Banco = banco == 0 ? 399 : int(banco);
      t->Liquidacao.Agencia = l.Texto(100, 5);
      t->Liquidacao.Origem.clear();
      t->Liquidacao.FormaPagamento.clear();
    } else if (segmento == u"U" && t) {
      cnab::LeSegmentoU(l, *t, ano);
    }
  }
}

// The document of the first lot header, the file header's branch and account.
QList<TKvBancoClass::CampoBeneficiario240> TKvBancoHSBC::BeneficiarioRetorno240(const QString&) {
  // Branch and account use the same columns that LerRetorno240 reads, 53 to 57 and 59 to 70, so a
  // change there must be made here too.
  return {CampoDoHeaderDeLote(QStringLiteral("o CNPJ/CPF"), 19, 15), CampoDoHeaderDeArquivo(QStringLiteral("a agência"), 53, 5), CampoDoHeaderDeArquivo(QStringLiteral("a conta"), 59, 12)};
}

TKvBancoClass::ContaSegmentoT240 TKvBancoHSBC::ContaDoSegmentoT240() {
  ContaSegmentoT240 p;
  // The account a CNAB 240 file carries is the beneficiary's code, as LerRetorno240 takes it, so
  // the T segment's field is allowed to match either of the two.
  p.Conta = ContaNoSegmentoT::ContaOuCodigo;
  return p;
}

}  // namespace kvboleto
