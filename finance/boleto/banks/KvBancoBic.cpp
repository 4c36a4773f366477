/*
 * Builds the printed own number, the barcode and the CNAB 400 remittance, and translates
 * occurrence codes. CodigoCedente3 feeds the printed digit, the printed number and the barcode, so
 * the three share one form of the beneficiary code; the remittance carries another digit, from
 * CalcularDigitoRemessa. The header line has to be in the list before the first title, because
 * GerarRegistroTransacao400 numbers its two records from the list's size. Return codes are looked
 * up in one local table in both directions, while most texts and the remittance codes come from
 * TKvBancoHSBC.
 */
#include "finance/boleto/banks/KvBancoBic.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvMotivosRejeicao.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvBancoHSBC.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// Read in both directions by TipoDoCodigo and CodigoDoTipo. Codes 3 and 99 share one kind, so
// going from kind to code can give back only one of the two. Code 1 is left out on purpose of the
// lookups: TipoOcorrenciaToCod uses "01" for a kind that has no entry here.
const cnab::CodigoTipo kOcorrenciasBic[] = {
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
    {16, toRetornoTituloPagoChequeVinculado},
    {17, toRetornoLiquidacaoAposBaixaTituloNaoRegistrado},
    {18, toRetornoAcertoDepositaria},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {21, toRetornoAcertoControleParticipante},
    {22, toRetornoTituloPagamentoCancelado},
    {23, toRetornoEntradaTituloCartorio},
    {24, toRetornoEntradaRejeitadaCepIrregular},
    {27, toRetornoBaixaRejeitada},
    {28, toRetornoDebitoTarifasCustas},
    {29, toRetornoOcorrenciasPagador},
    {30, toRetornoAlteracaoOutrosDadosRejeitados},
    {32, toRetornoComandoRecusado},
    {33, toRetornoConfirmacaoPedidoAlteracaoOutrosDados},
    {34, toRetornoRetiradoCartorioManutencaoCarteira},
    {35, toRetornoDesagendamentoDebitoAutomatico},
    {99, toRetornoEntradaRejeitada},
};

// Codes for positions 148-149 of the detail record. A kind that is not listed is handed to
// cnab::EspecieNoCampo instead.
const cnab::EspecieCodigo kEspeciesBic[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                                            {"CS", "04"}, {"ND", "11"}, {"DS", "12"}};

// The calculator's remainder over the text with weights 2 to the last.
int restoBic(TKvCalcDigito& Calc, const QString& Texto, int PesoFinal) {
  // The calculator belongs to the caller and is used again for each digit, so weight and text are
  // set anew every time. The remainder has to be read before the next calculation replaces it.
  Calc.Limpar();
  Calc.PesoFinal = PesoFinal;
  Calc.Documento = Texto;
  Calc.Calcular();
  return Calc.RestoDigito();
}

}  // namespace

// The own number has 6 digits because the printed number and the barcode put 2 modality digits and
// the 3-digit beneficiary code before it, which makes 11 positions after the wallet.
TKvBancoBic::TKvBancoBic(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 237;
  Digito = 2;
  Nome = QStringLiteral("Bradesco");
  TamanhoMaximoNossoNum = 6;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
}

bool TKvBancoBic::EscreveRemessa(TKvLayoutRemessa Layout) const { return Layout == c400; }

QString TKvBancoBic::CodigoCedente3(const TKvTitulo& Titulo) {
  // A record of three positions is used only for its padding and its refusal of long values: "45"
  // becomes "045". Every place that needs the code must take it from here, or the printed digit
  // would no longer match the barcode.
  TRegistroCnab r = Registro(3, QStringLiteral("código do cedente"), &Titulo);
  return r.N(1, 3, Cedente().CodigoCedente.trimmed(), QStringLiteral("o código do cedente")).Texto();
}

QString TKvBancoBic::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  // The weights run over wallet, second and third characters of the modality, beneficiary code and
  // own number, 2 + 2 + 3 + 6 = 13 digits. A modality "123" therefore counts as "23".
  const int r =
      restoBic(KvCalcDigito,
               Titulo.Carteira() + Cedente().Modalidade.mid(1, 2) + CodigoCedente3(Titulo) + Titulo.NossoNumero(), 7);
  // A remainder of 4 gives 11 - 4 = 7. A remainder of 1 would give 10, which does not fit one
  // position, hence the letter.
  return r == 1 ? QStringLiteral("P") : r == 0 ? QStringLiteral("0") : QString::number(11 - r);
}

QString TKvBancoBic::CalcularDigitoRemessa(const TKvTitulo& Titulo) {
  // Unlike the printed digit, this one takes the whole modality, leaves out wallet and beneficiary
  // code and uses weights up to 9. Its special cases differ too: remainder 0 gives "1", 1 gives
  // "0", and 2 gives 11 - 2 = 9. The two digits are not interchangeable.
  const int r = restoBic(KvCalcDigito, Cedente().Modalidade + Titulo.NossoNumero(), 9);
  return r == 0 ? QStringLiteral("1") : r == 1 ? QStringLiteral("0") : QString::number(11 - r);
}

QString TKvBancoBic::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  // With wallet "09", modality "123", code "45" and own number "000123" the text is
  // "09/23045000123-" and the digit.
  return Titulo.Carteira() + u'/' + Cedente().Modalidade.mid(1, 2) + CodigoCedente3(Titulo) + Titulo.NossoNumero() +
         u'-' + CalcularDigitoVerificador(Titulo);
}

QString TKvBancoBic::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  return c.Agencia() + u'-' + c.AgenciaDigito + u'/' + c.Conta() + u'-' + c.ContaDigito;
}

QString TKvBancoBic::MontarCodigoBarras(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  // The record has 43 positions because the barcode's own check digit is still missing. Positions
  // 19 to 43 are the 25-digit free field, in which the modality again loses its first character.
  TRegistroCnab r = Registro(43, QStringLiteral("código de barras"), &Titulo);
  r.N(1, 3, Numero, QStringLiteral("o número do banco"))
      .L(4, 4, QStringLiteral("9"))
      .L(5, 8, CalcularFatorVencimento(Titulo.Vencimento()))
      .Valor(9, 18, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .N(19, 22, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .N(23, 24, Titulo.Carteira(), QStringLiteral("a carteira"))
      .N(25, 26, c.Modalidade.mid(1, 2), QStringLiteral("a modalidade"))
      .L(27, 29, CodigoCedente3(Titulo))
      .N(30, 35, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
      .N(36, 42, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .L(43, 43, QStringLiteral("0"));
  const QString corpo = r.Texto();
  // The check digit is calculated over the 43 positions and then put in as the fifth, giving 44.
  // Whatever stood from position 5 on moves by one, so the amount at 9-18 ends up at 10-19.
  return corpo.left(4) + CalcularDigitoCodigoBarras(corpo) + corpo.mid(4);
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoBic::TipoDoCodigo(int Codigo) {
  TKvTipoOcorrencia t = toRetornoTipo206;
  return cnab::TipoDoCodigo(kOcorrenciasBic, Codigo, t) ? t : toRetornoTipo206;
}

int TKvBancoBic::CodigoDoTipo(TKvTipoOcorrencia Tipo) { return cnab::CodigoDoTipo(kOcorrenciasBic, Tipo); }

QString TKvBancoBic::TextoDoCodigo(int Codigo) {
  // The texts are HSBC's, but for the two codes whose kinds this bank reads otherwise.
  if (Codigo == 33) return QStringLiteral("33-Confirmação Pedido Alteração Outros Dados");
  if (Codigo == 34) return QStringLiteral("34-Retirado de Cartório e Manutenção Carteira");
  // Code 1 is what TipoOcorrenciaToCod answers for a kind without a code, so it has to give an
  // empty text here and not the text of a real occurrence.
  return Codigo == 1 ? QString() : TKvBancoHSBC::TextoDoCodigo(Codigo);
}

TKvTipoOcorrencia TKvBancoBic::CodOcorrenciaToTipo(int Codigo) { return TipoDoCodigo(Codigo); }

QString TKvBancoBic::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  const int c = CodigoDoTipo(Tipo);
  return c < 0 ? QStringLiteral("01") : InteiroComZeros(c, 2);
}

QString TKvBancoBic::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  return TextoDoCodigo(TipoOcorrenciaToCod(Tipo).toInt());
}

QString TKvBancoBic::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  return MotivoRejeicaoCompartilhado(Tipo, Codigo);
}

// Counterpart of CodigoRemessaDoTipo, with which the detail record writes the movement; both
// directions rest on the same class's codes.
TKvTipoOcorrencia TKvBancoBic::CodOcorrenciaToTipoRemessa(int Codigo) {
  return TKvBancoHSBC::TipoRemessaDoCodigo(Codigo);
}

// ---- CNAB 400 remittance ----

void TKvBancoBic::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  r.L(1, 11, QStringLiteral("01REMESSA02"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .N(27, 36, c.CodigoTransmissao.trimmed(), QStringLiteral("o código de transmissão"))
      .Brancos(37, 43)
      .N(44, 46, c.Modalidade.trimmed(), QStringLiteral("a modalidade"))
      .A(47, 76, c.Nome)
      .L(77, 79, QStringLiteral("320"))
      .A(80, 94, QStringLiteral("BICBANCO"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .L(101, 105, QStringLiteral("01600"))
      .L(106, 108, QStringLiteral("BPI"))
      .N(109, 115, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Brancos(116, 394)
      .L(395, 400, QStringLiteral("000001"));
  // The fixed sequence number "000001" holds only when this line is the first in the list.
  Remessa.append(MaiusculasAZ(r.Texto()));
}

void TKvBancoBic::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const TKvSacadoAvalista& av = s.SacadoAvalista;
  const QString digito = c.ResponEmissao != tbCliEmite && Titulo.NossoNumero().isEmpty()
                             ? QStringLiteral("0")
                             : CalcularDigitoRemessa(Titulo);
  const QString nosso = Titulo.NossoNumero() + digito;
  const QString inscricao = c.TipoInscricao == pFisica ? QStringLiteral("01") : QStringLiteral("02");
  const QString movimento = TKvBancoHSBC::CodigoRemessaDoTipo(Titulo.OcorrenciaOriginal.Tipo);
  // A protest date counts only when it is later than the due date, so the day count at 392-393
  // cannot be negative. The same flag also selects the instruction at 157-160, which keeps the two
  // fields in step.
  const bool protesto = Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > Titulo.Vencimento();
  const QString especie = Titulo.EspecieDoc.trimmed();
  const char* codigoEspecie = cnab::CodigoDaEspecie(kEspeciesBic, especie);
  // A discount date before the year 2000 is taken as no date and becomes 0.
  const TDateTime dataDesconto = Titulo.DataDesconto < EncodeDate(2000, 1, 1) ? 0 : Titulo.DataDesconto;
  // Positions 1 to 107 are the same in both records of a title, apart from the record type. A
  // change here moves both.
  auto inicio = [&](TRegistroCnab& r, const QString& Tipo) {
    r.L(1, 1, Tipo)
        .L(2, 3, inscricao)
        .N(4, 18, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
        .N(19, 28, c.CodigoTransmissao.trimmed(), QStringLiteral("o código de transmissão"))
        .Brancos(29, 62)
        .L(63, 63, QStringLiteral("0"));
    // Six digits of own number and one check digit fill the seven positions exactly. The field is
    // written as text, so the length is checked here explicitly.
    if (nosso.size() > 7)
      r.Recusa(64, 70, QStringLiteral("o nosso número"), QStringLiteral("tem mais de 7 posições: %1").arg(nosso));
    r.A(64, 70, nosso).Brancos(71, 107);
  };

  TRegistroCnab r1 = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // The record has one position for the wallet: only wallet 09 has a code there ("4").
  if (Titulo.Carteira().trimmed() != u"09")
    r1.Recusa(
        108, 108, QStringLiteral("a carteira"),
        QStringLiteral("\"%1\" não tem código nesta posição; só a carteira 09 (código 4)").arg(Titulo.Carteira()));
  inicio(r1, QStringLiteral("1"));
  r1.L(108, 108, QStringLiteral("4"))
      .L(109, 110, movimento)
      .A(111, 120, Titulo.SeuNumero)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(140, 142, QStringLiteral("320"))
      .L(143, 147, QStringLiteral("00900"))
      .A(148, 149, codigoEspecie ? QString::fromLatin1(codigoEspecie) : cnab::EspecieNoCampo(r1, 148, especie))
      .L(150, 150, QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"));
  // The order decides: a valid protest date wins over movement "31", and the title's own two
  // instructions are written only when neither applies.
  if (protesto) r1.L(157, 160, QStringLiteral("0700"));
  else if (movimento == u"31") r1.L(157, 160, QStringLiteral("9999"));
  else
    r1.N(157, 158, Titulo.Instrucao1.trimmed(), QStringLiteral("a instrução 1"))
        .N(159, 160, Titulo.Instrucao2.trimmed(), QStringLiteral("a instrução 2"));
  // The fine at 360-372 is taken as a percentage of 100.00, so its centavos are hundredths of a
  // percent: 2% gives 200. Its date is the day after the due date.
  r1.Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, dataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(219, 220,
         s.Pessoa == pFisica     ? QStringLiteral("01")
         : s.Pessoa == pJuridica ? QStringLiteral("02")
                                 : QStringLiteral("99"))
      .N(221, 235, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(236, 275, s.NomeSacado)
      .A(276, 315, s.Logradouro + s.Numero)
      .A(316, 327, s.Bairro)
      .N(328, 335, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(336, 350, s.Cidade)
      .A(351, 352, s.UF)
      .L(353, 353, Titulo.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("3"))
      .Data(354, 359, Titulo.Vencimento() + 1, QStringLiteral("ddmmyy"))
      .N(360, 372, CentavosDoPercentual(Currency(100), Titulo.PercentualMulta), QStringLiteral("a multa"))
      .Brancos(373, 391);
  // Due on the 10th with protest on the 15th of the same month gives 5 days.
  if (protesto)
    r1.N(392, 393, DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto()), QStringLiteral("os dias de protesto"));
  else r1.Brancos(392, 393);
  // Neither record is in the list yet, so this one takes size + 1 and the second size + 2. With
  // only the header present they are numbers 2 and 3.
  r1.L(394, 394, QStringLiteral("9")).N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));

  TRegistroCnab r2 = Registro(400, QStringLiteral("registro 2"), &Titulo);
  inicio(r2, QStringLiteral("2"));
  // The guarantor's type follows from the length of the document: 14 digits make a CNPJ, "02", and
  // another length gives "01". Without a name the type stays blank.
  const QString documentoAvalista = SoDigitos(av.CNPJCPF);
  r2.A(108, 147, s.NomeSacado)
      .A(148, 149,
         av.NomeAvalista.trimmed().isEmpty() ? QString()
         : documentoAvalista.size() == 14    ? QStringLiteral("02")
                                             : QStringLiteral("01"))
      .N(150, 164, documentoAvalista, QStringLiteral("o CNPJ/CPF do sacador/avalista"))
      .Brancos(165, 394)
      .N(395, 400, Remessa.size() + 2, QStringLiteral("o número do registro"));
  // Both texts are finished before either is appended, so an exception from the second cannot
  // leave the first alone in the list.
  const QString registro1 = MaiusculasAZ(r1.Texto());
  const QString registro2 = MaiusculasAZ(r2.Texto());
  Remessa.append(registro1);
  Remessa.append(registro2);
}

}  // namespace kvboleto
