/*
 * Writes CNAB 400 and CNAB 240 titles, builds the barcode's free field and translates occurrence
 * codes for one bank. Boleto().LayoutRemessa selects the code tables for returns as well as
 * remittances, because the same number can mean different things in the two layouts.
 * DefineNossoNumeroEDigito settles own number and digit for both writers before any field is laid
 * out. The CNAB 400 writer takes its sequence numbers from the size of the list it appends to,
 * while the CNAB 240 writer returns its text and counts records in QtdRegsLote, so titles must be
 * written one after another.
 */
#include "finance/boleto/banks/KvBancoBradesco.h"

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvMotivosRejeicao.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

using CodigoBradesco = cnab::CodigoTipo;
using TextoBradesco = cnab::TextoCodigo;

// Return codes and their kinds, both ways: the layout's table first, then the common one.
const CodigoBradesco kOcorrencias240Bradesco[] = {
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {15, toRetornoBaixadoFrancoPagamento},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoComandoRecusado},
    {27, toRetornoRecebimentoInstrucaoAlterarDados},
    {33, toRetornoAcertoDadosRateioCredito},
    {34, toRetornoCancelamentoDadosRateio},
    {36, toRetornoConfirmacaoEmailSMS},
    {37, toRetornoEmailSMSRejeitado},
    {38, toRetornoAlterarPrazoLimiteRecebimento},
    {39, toRetornoDispensarPrazoLimiteRecebimento},
    {40, toRetornoAlteracaoSeuNumero},
    {41, toRetornoAcertoControleParticipante},
    {42, toRetornoRecebimentoInstrucaoAlterarNomeSacado},
    {43, toRetornoAlterarSacadorAvalista},
    {44, toRetornoChequeDevolvido},
    {45, toRetornoChequeCompensado},
    {46, toRetornoRecebimentoInstrucaoSustarProtesto},
    {47, toRetornoProtestoImediatoFalencia},
    {48, toRemessaTransferenciaCarteira},
    {49, toRetornoTipoCobrancaAlterado},
    {50, toRetornoChequePendenteCompensacao},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
    {54, toRetornoBaixaTituloNegativadoSemProtesto},
};
// Several numbers differ from the CNAB 240 table: 33 is a change of title data here but a change
// of the credit split there, and 15 and 27 differ as well. The two tables therefore cannot be
// merged.
const CodigoBradesco kOcorrencias400Bradesco[] = {
    {10, toRetornoBaixadoInstAgencia},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoTituloPagoEmCheque},
    {18, toRetornoAcertoDepositaria},
    {21, toRetornoAcertoControleParticipante},
    {22, toRetornoTituloPagamentoCancelado},
    {24, toRetornoEntradaRejeitaCEPIrregular},
    {25, toRetornoProtestoImediatoFalencia},
    {27, toRetornoBaixaRejeitada},
    {32, toRetornoComandoRecusado},
    {33, toRetornoRecebimentoInstrucaoAlterarDados},
    {34, toRetornoRetiradoDeCartorio},
    {40, toRetornoEstornoPagamento},
    {55, toRetornoTituloSustadoJudicialmente},
    {68, toRetornoAcertoDadosRateioCredito},
    {69, toRetornoCancelamentoDadosRateio},
    {74, toRetornoConfirmacaoPedidoExclNegativacao},
};
// Codes that mean the same in both layouts. No code stands both here and in a layout's table; if
// one were added to both, the layout's entry would win, because it is searched first.
const CodigoBradesco kOcorrenciasComunsBradesco[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixadoViaArquivo},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoOutrosDadosRejeitada},
    {35, toRetornoDesagendamentoDebitoAutomatico},
    {73, toRetornoConfirmacaoRecebPedidoNegativacao},
};

// The bank's texts of the codes, keyed by code.
const TextoBradesco kDescricoes240Bradesco[] = {
    {4, u"04-Transferência de Carteira/Entrada"},
    {5, u"05-Transferência de Carteira/Baixa"},
    {7, u"07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, u"08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {15, u"15-Franco de Pagamento"},
    {24, u"24-Retirada de Cartório e Manutenção em Carteira"},
    {25, u"25-Protestado e Baixado"},
    {26, u"26-Instrução Rejeitada"},
    {27, u"27-Confirmação do Pedido de Alteração de Outros Dados"},
    {33, u"33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, u"34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {36, u"36-Confirmação de Envio de E-mail/SMS"},
    {37, u"37-Envio de E-mail/SMS Rejeitado"},
    {38, u"38-Confirmação de Alteração do Prazo Limite de Recebimento"},
    {39, u"39-Confirmação de Dispensa de Prazo Limite de Recebimento"},
    {40, u"40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario"},
    {41, u"41-Confirmação da Alteração do Número Controle do Participante"},
    {42, u"42-Confirmação da Alteração dos Dados do Pagador"},
    {43, u"43-Confirmação da Alteração dos Dados do Sacador/Avalista"},
    {44, u"44-Título Pago com Cheque Devolvido"},
    {45, u"45-Título Pago com Cheque Compensado"},
    {46, u"46-Instrução para Cancelar Protesto Confirmada"},
    {47, u"47-Instrução para Protesto para Fins Falimentares Confirmada"},
    {48, u"48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
    {49, u"49-Alteração de Contrato de Cobrança"},
    {50, u"50-Título Pago com Cheque Pendente de Liquidação"},
    {51, u"51-Título DDA Reconhecido pelo Pagador"},
    {52, u"52-Título DDA não Reconhecido pelo Pagador"},
    {53, u"53-Título DDA recusado pela CIP"},
    {54, u"54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
};
// The text tables have the same codes as the occurrence tables above them. A code added to one
// side needs its entry on the other, or DescricaoCodigoLido reports it as having no description.
const TextoBradesco kDescricoes400Bradesco[] = {
    {10, u"10-Baixado Conforme Instruções da Agência"},
    {15, u"15-Liquidação em Cartório"},
    {16, u"16-Titulo Pago em Cheque - Vinculado"},
    {18, u"18-Acerto de Depositária"},
    {21, u"21-Acerto do Controle do Participante"},
    {22, u"22-Titulo com Pagamento Cancelado"},
    {24, u"24-Entrada Rejeitada por CEP Irregular"},
    {25, u"25-Confirmação Recebimento Instrução de Protesto Falimentar"},
    {27, u"27-Baixa Rejeitada"},
    {32, u"32-Instrução Rejeitada"},
    {33, u"33-Confirmação Pedido Alteração Outros Dados"},
    {34, u"34-Retirado de Cartório e Manutenção Carteira"},
    {40, u"40-Estorno de Pagamento"},
    {55, u"55-Sustado Judicial"},
    {68, u"68-Acerto dos Dados do Rateio de Crédito"},
    {69, u"69-Cancelamento dos Dados do Rateio"},
    {74, u"74-Confirmação Pedido de Exclusão de Negatativação"},
};
// Searched after the layout's own texts, in the same order as the kinds, so kind and text of a
// code come from matching tables.
const TextoBradesco kDescricoesComunsBradesco[] = {
    {2, u"02-Entrada Confirmada"},
    {3, u"03-Entrada Rejeitada"},
    {6, u"06-Liquidação Normal"},
    {9, u"09-Baixado Automaticamente via Arquivo"},
    {11, u"11-Em Ser - Arquivo de Títulos Pendentes"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Vencimento Alterado"},
    {17, u"17-Liquidação após baixa ou Título não registrado"},
    {19, u"19-Confirmação Recebimento Instrução de Protesto"},
    {20, u"20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {23, u"23-Entrada do Título em Cartório"},
    {28, u"28-Débito de tarifas/custas"},
    {29, u"29-Ocorrências do Pagador"},
    {30, u"30-Alteração de Outros Dados Rejeitados"},
    {35, u"35-Desagendamento do débito automático"},
    {73, u"73-Confirmação Recebimento Pedido de Negativação"},
};
// Used only to read a remittance code back into its kind; writing goes through the two tables
// below. Codes 7 and 8 stand for a discount in the CNAB 240 table and for control numbers here.
const CodigoBradesco kCodigosRemessaBradesco[] = {
    {2, toRemessaBaixar},
    {3, toRemessaProtestoFinsFalimentares},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {22, toRemessaTransfCessaoCreditoIDProd10},
    {23, toRemessaTransferenciaCarteira},
    {24, toRemessaDevTransferenciaCarteira},
    {31, toRemessaOutrasOcorrencias},
    {68, toRemessaAcertarRateioCredito},
    {69, toRemessaCancelarRateioCredito},
};
// The same request can have another number in each layout: toRemessaCancelarInstrucaoProtesto is
// 11 here and 19 in CNAB 400. Code 1 is not listed because TipoOcorrenciaToCodRemessa supplies it
// as the default.
const CodigoBradesco kRemessa240Bradesco[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaCancelarInstrucaoProtesto},
    {13, toRemessaDispensarJuros},
    {31, toRemessaAlterarNomeEnderecoSacado},
    {15, toRemessaDispensarCobrancaDeMulta},
    {45, toRemessaNegativacaoSemProtesto},
    {46, toRemessaBaixaTituloNegativadoSemProtesto},
};
// Kinds missing here, such as toRemessaConcederDesconto, go out as "01" in this layout.
const CodigoBradesco kRemessa400Bradesco[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {8, toRemessaAlterarNumeroControle},
    {31, toRemessaOutrasOcorrencias},
    {7, toRemessaAlterarControleParticipante},
    {23, toRemessaTransferenciaCarteira},
    {24, toRemessaDevTransferenciaCarteira},
    {3, toRemessaProtestoFinsFalimentares},
    {20, toRemessaAlterarValorTitulo},
};

// The fine as a percentage in hundredths: a fine in reais as its share of the document.
qint64 percentualMultaBradesco(const TKvTitulo& Titulo) {
  // PercentualMulta holds a percentage or an amount in reais, depending on MultaValorFixo. A
  // percentage of 2 is taken of 100.00 and gives 2.00, that is 200 hundredths.
  if (!Titulo.MultaValorFixo) return CentavosDoPercentual(Currency(100), Titulo.PercentualMulta);
  // The amount in reais becomes its share of the document: 5.00 on a document of 250.00 is 2%,
  // again 200. Exact halves are rounded to the even neighbour.
  return PercentualDoValor(Currency(Titulo.PercentualMulta), Titulo.ValorDocumento(), 100,
                           TArredondaPercentual::MeioPar);
}

// A document kind's code of at most two characters, else the title is refused.
QString especieBradesco(TKvBancoClass& Banco, const TKvTitulo& Titulo, const QString& Codigo) {
  // Both layouts have two positions for this code. The exception stops the title while its record
  // is still being built, before anything is appended or counted.
  if (Codigo.trimmed().size() > 2)
    throw EKvBoletoRecusa(QStringLiteral("Remessa %1: o banco não tem código para a espécie do documento \"%2\" do %3")
                              .arg(Banco.Nome, Codigo.trimmed(), Titulo.Identificacao()));
  return Codigo.trimmed();
}

// The payer's postal code by its digits (a "90010-000" as typed would lose a digit).
QString cepBradesco(TRegistroCnab& Registro, int De, int Ate, const QString& Cep) {
  const QString d = SoDigitos(Cep);
  // The digits are returned even when they are refused; the refusal is noted in the record passed
  // in, under the positions the caller names.
  if (d.size() > 8) Registro.Recusa(De, Ate, QStringLiteral("o CEP do pagador"), QStringLiteral("tem mais de 8 dígitos: %1").arg(d));
  return d;
}

}  // namespace

// The 11 digits of the own number match the width of its field in the free field, the CNAB 400
// detail and segment P, and they set how many zeros DefineNossoNumeroEDigito writes. A change here
// has to be carried into those positions.
TKvBancoBradesco::TKvBancoBradesco(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Digito = 2;
  Nome = QStringLiteral("BRADESCO");
  Numero = 237;
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
  LayoutVersaoArquivo = 84;
  LayoutVersaoLote = 42;
  DensidadeGravacao = QStringLiteral("06250");
  MultiplicadorInicial = 0;
  MultiplicadorFinal = 7;
  IdentificadorSistema = QStringLiteral("MX");
}

bool TKvBancoBradesco::EscreveRemessa(TKvLayoutRemessa) const { return true; }

// Reads what the calculator holds from its last run, so it is meaningful only right after the own
// number has been calculated. A remainder of 1 would lead to 11 - 1 = 10, which has no single
// digit, hence "P".
QString TKvBancoBradesco::ConverterDigitoNossoNumero() {
  return KvCalcDigito.RestoDigito() == 1 ? QStringLiteral("P") : QString::number(KvCalcDigito.DigitoFinal());
}

QString TKvBancoBradesco::MontarCampoLivre(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  // The widths 4 + 2 + 11 + 7 + 1 fill the 25 positions. Branch 1234, wallet 09, own number
  // 00000000123 and account 0012345 give "1234090000000012300123450".
  TRegistroCnab r = Registro(25, QStringLiteral("campo livre do código de barras"), &Titulo);
  r.N(1, 4, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .N(5, 6, Titulo.Carteira(), QStringLiteral("a carteira"))
      .N(7, 17, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
      .N(18, 24, c.Conta(), QStringLiteral("a conta"))
      .L(25, 25, QStringLiteral("0"));
  return r.Texto();
}

void TKvBancoBradesco::DefineNossoNumeroEDigito(QString& NossoNumero, QString& Digito, const TKvTitulo& Titulo) {
  // No own number, or zeros only (the empty number as the title stores it).
  const bool vazio = SemZerosEsquerda(SoDigitos(Titulo.NossoNumero())).remove(QLatin1Char('0')).isEmpty();
  // A title without a number is accepted as it is when the bank issues the slip: the full width
  // goes out as zeros, with digit "0". The test removes every zero, so "100" still leaves "1" and
  // counts as a number.
  if (Cedente().ResponEmissao == tbBancoEmite && vazio) {
    NossoNumero = QString(TamanhoMaximoNossoNum, QLatin1Char('0'));
    Digito = QStringLiteral("0");
    return;
  }
  NossoNumero = Titulo.NossoNumero();
  // When the bank is not the issuer the title's number is kept as stored, but for an empty or
  // all-zero one no digit is calculated and "0" is used.
  Digito = vazio ? QStringLiteral("0") : CalcularDigitoVerificador(Titulo);
}

QString TKvBancoBradesco::DefineCodigoMulta(const TKvTitulo& Titulo) {
  // The codes tell the reader of segment R how to take the fine: "0" for none, "1" for an amount
  // in reais, "2" for a percentage. A negative value counts as none.
  if (!(Titulo.PercentualMulta > 0)) return QStringLiteral("0");
  return Titulo.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2");
}

QString TKvBancoBradesco::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return Titulo.Carteira() + u'/' + Titulo.NossoNumero() + u'-' + CalcularDigitoVerificador(Titulo);
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoBradesco::CodOcorrenciaToTipo(int Codigo) {
  TKvTipoOcorrencia t = toRetornoOutrasOcorrencias;
  // Code 33 shows why the layout matters: it gives toRetornoAcertoDadosRateioCredito under CNAB
  // 240 and toRetornoRecebimentoInstrucaoAlterarDados under CNAB 400. Code 2 is in neither table
  // and is found in the common one.
  const bool achou = Boleto().LayoutRemessa == c240 ? cnab::TipoDoCodigo(kOcorrencias240Bradesco, Codigo, t)
                                                    : cnab::TipoDoCodigo(kOcorrencias400Bradesco, Codigo, t);
  if (achou || cnab::TipoDoCodigo(kOcorrenciasComunsBradesco, Codigo, t)) return t;
  return toRetornoOutrasOcorrencias;
}

QString TKvBancoBradesco::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  int c = Boleto().LayoutRemessa == c240 ? cnab::CodigoDoTipo(kOcorrencias240Bradesco, Tipo)
                                         : cnab::CodigoDoTipo(kOcorrencias400Bradesco, Tipo);
  // A negative result means the layout's table has no such kind, and only then is the common table
  // asked.
  if (c < 0) c = cnab::CodigoDoTipo(kOcorrenciasComunsBradesco, Tipo);
  // A kind found nowhere gives "02", which is also the code of toRetornoRegistroConfirmado.
  return c < 0 ? QStringLiteral("02") : InteiroComZeros(c, 2);
}

QString TKvBancoBradesco::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  qint64 codigo = 0;
  // The text is found through the code, so the result depends on the layout twice: once for the
  // number and once for the wording. Under CNAB 240 toRetornoChequeDevolvido gives "44" and then
  // the text of 44.
  LeInteiro(TipoOcorrenciaToCod(Tipo), codigo);
  const char16_t* t = Boleto().LayoutRemessa == c240 ? cnab::TextoDoCodigo(kDescricoes240Bradesco, int(codigo))
                                                     : cnab::TextoDoCodigo(kDescricoes400Bradesco, int(codigo));
  if (!t) t = cnab::TextoDoCodigo(kDescricoesComunsBradesco, int(codigo));
  return t ? QString::fromUtf16(t) : QString();
}

QString TKvBancoBradesco::DescricaoCodigoLido(const QString& Codigo) {
  qint64 n = 0;
  // Starts from the code as it was read and not from its kind, so an unknown code keeps its own
  // number and does not pass through the "02" default of TipoOcorrenciaToCod. Code "88" becomes
  // "88 - Ocorrência sem descrição", and a code that is not made of digits takes the same way out.
  if (LeDigitos(Codigo, n) && n <= 99 && CodOcorrenciaToTipo(int(n)) != toRetornoOutrasOcorrencias) {
    const char16_t* t = Boleto().LayoutRemessa == c240 ? cnab::TextoDoCodigo(kDescricoes240Bradesco, int(n))
                                                       : cnab::TextoDoCodigo(kDescricoes400Bradesco, int(n));
    if (!t) t = cnab::TextoDoCodigo(kDescricoesComunsBradesco, int(n));
    if (t) return QString::fromUtf16(t);
  }
  return Codigo + QStringLiteral(" - Ocorrência sem descrição");
}

QString TKvBancoBradesco::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  // The bank's reasons are the shared table with the debit-DDA reason of the entries.
  return MotivoRejeicaoCompartilhado(Tipo, Codigo, TVarianteMotivos::MoneyPlus);
}

TKvTipoOcorrencia TKvBancoBradesco::CodOcorrenciaToTipoRemessa(int Codigo) {
  TKvTipoOcorrencia t = toRemessaRegistrar;
  // A code without an entry is read as a registration, which mirrors the "01" default on the
  // writing side.
  return cnab::TipoDoCodigo(kCodigosRemessaBradesco, Codigo, t) ? t : toRemessaRegistrar;
}

QString TKvBancoBradesco::TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) {
  const int c = Boleto().LayoutRemessa == c240 ? cnab::CodigoDoTipo(kRemessa240Bradesco, Tipo)
                                               : cnab::CodigoDoTipo(kRemessa400Bradesco, Tipo);
  // toRemessaRegistrar stands in neither table and gets its "01" from this default, as does every
  // other kind the layout has no code for.
  return c < 0 ? QStringLiteral("01") : InteiroComZeros(c, 2);
}

// ---- Remittance ----

void TKvBancoBradesco::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  QString nossoNumero, digito;
  // Settled before the record is begun, because number and digit go into separate fields, 71-81
  // and 82, and must come from the same decision.
  DefineNossoNumeroEDigito(nossoNumero, digito, Titulo);
  const QString mensagem = Titulo.Mensagem.isEmpty() ? QString() : Titulo.Mensagem.first();
  // A discount date before the year 2000 counts as no date, and 0 is then passed to the date field
  // at 174-179.
  const bool semDesconto = Titulo.DataDesconto < EncodeDate(2000, 1, 1);
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // Position 66 says "2", a percentage, even for a fine fixed in reais, because
  // percentualMultaBradesco has already turned the amount into a share of the document for 67-70.
  // An empty account digit is written as "0". The record number is size + 1, since this record is
  // not in the list yet.
  r.L(1, 1, QStringLiteral("1"))
      .Zeros(2, 20)
      .L(21, 21, QStringLiteral("0"))
      .N(22, 24, Titulo.Carteira(), QStringLiteral("a carteira"))
      .N(25, 29, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .N(30, 36, SoDigitos(c.Conta()), QStringLiteral("a conta"))
      .Digito(37, c.ContaDigito.trimmed().isEmpty() ? QStringLiteral("0") : c.ContaDigito, QStringLiteral("o dígito da conta"))
      .A(38, 62, Titulo.SeuNumero)
      .L(63, 65, QStringLiteral("000"))
      .L(66, 66, Titulo.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0"))
      .N(67, 70, percentualMultaBradesco(Titulo), QStringLiteral("a multa"))
      .N(71, 81, nossoNumero, QStringLiteral("o nosso número"))
      .Digito(82, digito, QStringLiteral("o dígito do nosso número"))
      .Valor(83, 92, Titulo.ValorDescontoAntDia, QStringLiteral("o desconto por dia"))
      .N(93, 93, EnvioBoletoToCodigo(Titulo), QStringLiteral("o envio do boleto"))
      .Brancos(94, 94)
      .Brancos(95, 104)
      .Brancos(105, 105)
      .L(106, 106, QStringLiteral("2"))
      .Brancos(107, 108)
      .N(109, 110, TipoOcorrenciaToCodRemessa(Titulo.OcorrenciaOriginal.Tipo), QStringLiteral("a ocorrência"))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .Zeros(140, 147)
      .A(148, 149, especieBradesco(*this, Titulo, EspecieDocToCodigo(Titulo)))
      .L(150, 150, QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .N(157, 160, DefineInstrucoes400(Titulo), QStringLiteral("as instruções"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, semDesconto ? 0 : Titulo.DataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .N(219, 220, TipoSacadoToCodigo(Titulo), QStringLiteral("o tipo do pagador"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento)
      .A(315, 326, s.Mensagem);
  // The postal code gets a statement of its own because cepBradesco works on the same record and
  // may note a refusal in it; by now the fields up to 326 are in place.
  r.A(327, 334, cepBradesco(r, 327, 334, s.CEP))
      .A(335, 394, mensagem)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  Remessa.append(MaiusculasAZ(r.Texto()));
  // Called after the append, so the size it gets already includes the detail: with only a header
  // before, the detail is record 2 and the call receives 2. An empty answer means there is no
  // message record, and nothing is added.
  const QString registro2 = GerarRegistroMensagem400(Titulo, int(Remessa.size()));
  if (!registro2.isEmpty()) Remessa.append(MaiusculasAZ(registro2));
}

QString TKvBancoBradesco::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const QString movimento = TipoOcorrenciaToCodRemessa(Titulo.OcorrenciaOriginal.Tipo);
  // The three segments take the numbers after the last record counted: with 3 counted so far, P is
  // 4, Q is 5 and R is 6. QtdRegsLote itself stays untouched until the texts are complete.
  const int primeiro = QtdRegsLote + 1;
  // Inside this lambda the parameter Registro hides the method of the same name. The movement code
  // is captured once, so the three segments of a title carry the same one.
  auto inicio = [&](TRegistroCnab& r, int Registro, const QString& Segmento) {
    cnab::InicioSegmento240(r, Numero, Registro, Segmento, movimento);
  };
  QString nossoNumero, digito;
  DefineNossoNumeroEDigito(nossoNumero, digito, Titulo);
  // Both a date and a positive number of days are needed. The days written come from
  // DiasDeProtesto and not from the distance between the dates; without protest, code "3" and zero
  // days go out.
  const bool protesto = Titulo.DataProtesto() > 0 && Titulo.DiasDeProtesto > 0;
  // The write-off date must lie after the due date, so the day count at 225-227 cannot be
  // negative. Otherwise position 224 says "2" and the count is 0.
  const bool baixa = Titulo.DataBaixa > 0 && Titulo.DataBaixa > Titulo.Vencimento();

  TRegistroCnab p = Registro(240, QStringLiteral("segmento P"), &Titulo);
  inicio(p, primeiro, QStringLiteral("P"));
  // Empty branch and account digits become "0". Issue and distribution at 61 and 62 take the same
  // value. Negative interest or discount is written as zero, and the participant's text at 196-220
  // falls back to the document number when SeuNumero is empty.
  p.N(18, 22, SoDigitos(c.Agencia()), QStringLiteral("a agência"))
      .Digito(23, c.AgenciaDigito.trimmed().isEmpty() ? QStringLiteral("0") : c.AgenciaDigito, QStringLiteral("o dígito da agência"))
      .N(24, 35, c.Conta(), QStringLiteral("a conta"))
      .Digito(36, c.ContaDigito.trimmed().isEmpty() ? QStringLiteral("0") : c.ContaDigito, QStringLiteral("o dígito da conta"))
      .Brancos(37, 37)
      .N(38, 40, Titulo.Carteira(), QStringLiteral("a carteira"))
      .L(41, 45, QStringLiteral("00000"))
      .N(46, 56, nossoNumero, QStringLiteral("o nosso número"))
      .Digito(57, digito, QStringLiteral("o dígito do nosso número"))
      .N(58, 58, CaracTituloToCodigo(Titulo), QStringLiteral("a característica do título"))
      .L(59, 60, QStringLiteral("11"))
      .N(61, 61, DefineResponEmissao(), QStringLiteral("a emissão do boleto"))
      .N(62, 62, DefineResponEmissao(), QStringLiteral("a distribuição do boleto"))
      .A(63, 77, Titulo.NumeroDocumento)
      .Data(78, 85, Titulo.Vencimento(), QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(101, 105, QStringLiteral("00000"))
      .L(106, 106, QStringLiteral("0"))
      .A(107, 108, especieBradesco(*this, Titulo, EspecieDocToCodigo(Titulo)))
      .A(109, 109, AceiteToCodigo(Titulo))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .N(118, 118, DefineCodigoMoraJuros(Titulo), QStringLiteral("o código de juros"))
      .L(119, 126, DefineDataMoraJuros(Titulo, QStringLiteral("ddmmyyyy")))
      .Valor(127, 141, Titulo.ValorMoraJuros > 0 ? Titulo.ValorMoraJuros : Currency(), QStringLiteral("os juros"))
      .N(142, 142, DefineCodigoDesconto(Titulo), QStringLiteral("o código de desconto"))
      .L(143, 150, DefineDataDesconto(Titulo, QStringLiteral("ddmmyyyy")))
      .Valor(151, 165, Titulo.ValorDesconto > 0 ? Titulo.ValorDesconto : Currency(), QStringLiteral("o desconto"))
      .Valor(166, 180, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .A(196, 220, Titulo.SeuNumero.isEmpty() ? Titulo.NumeroDocumento : Titulo.SeuNumero)
      .N(221, 221, protesto ? TipoDiasProtestoToCodigo(Titulo) : QStringLiteral("3"), QStringLiteral("o código de protesto"))
      .N(222, 223, protesto ? Titulo.DiasDeProtesto : 0, QStringLiteral("os dias de protesto"))
      .L(224, 224, baixa ? QStringLiteral("1") : QStringLiteral("2"))
      .N(225, 227, baixa ? DiasEntre(Titulo.Vencimento(), Titulo.DataBaixa) : 0, QStringLiteral("os dias para baixa"))
      .L(228, 229, QStringLiteral("09"))
      .Zeros(230, 239)
      .Brancos(240, 240);

  const QString cep = SoDigitos(s.CEP);
  TRegistroCnab q = Registro(240, QStringLiteral("segmento Q"), &Titulo);
  inicio(q, primeiro + 1, QStringLiteral("Q"));
  // The postal code in its two parts: eight digits or none.
  if (!cep.isEmpty() && cep.size() != 8)
    q.Recusa(129, 136, QStringLiteral("o CEP do pagador"), QStringLiteral("não tem 8 dígitos: %1").arg(cep));
  // Only pJuridica gives "2"; any other kind of person is written as "1". The postal code is split
  // over two fields, so "90010-000" is first reduced to "90010000" and then written as "90010" and
  // "000". The length check above keeps a shorter code from being cut at the wrong place.
  q.L(18, 18, s.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1"))
      .N(19, 33, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(34, 73, s.NomeSacado)
      .A(74, 113, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento)
      .A(114, 128, s.Bairro)
      .N(129, 133, cep.left(5), QStringLiteral("o CEP do pagador"))
      .A(134, 136, cep.mid(5))
      .A(137, 151, s.Cidade)
      .A(152, 153, s.UF)
      .L(154, 154, QStringLiteral("0"))
      .Zeros(155, 169)
      .Brancos(170, 209)
      .L(210, 212, QStringLiteral("000"))
      .Brancos(213, 232)
      .Brancos(233, 240);

  TRegistroCnab r = Registro(240, QStringLiteral("segmento R"), &Titulo);
  inicio(r, primeiro + 2, QStringLiteral("R"));
  // The same calculation serves both kinds of fine, and the code at 66 tells them apart. With "2"
  // a percentage of 2 gives 200 hundredths; with "1" an amount of 5.00 gives 500 centavos, as 5%
  // of 100.00 is 5.00. So the amount must not be converted to a share of the document here, as the
  // CNAB 400 record does.
  r.L(18, 18, QStringLiteral("0"))
      .Zeros(19, 26)
      .Zeros(27, 41)
      .L(42, 42, QStringLiteral("0"))
      .Zeros(43, 50)
      .Zeros(51, 65)
      .N(66, 66, DefineCodigoMulta(Titulo), QStringLiteral("o código da multa"))
      .L(67, 74, DefineDataMulta(Titulo, QStringLiteral("ddmmyyyy")))
      .N(75, 89, Titulo.PercentualMulta > 0 ? CentavosDoPercentual(Currency(100), Titulo.PercentualMulta) : 0,
         QStringLiteral("a multa"))
      .Brancos(90, 199)
      .Zeros(200, 210)
      .Zeros(211, 215)
      .Brancos(216, 216)
      .Zeros(217, 228)
      .Brancos(229, 230)
      .L(231, 231, QStringLiteral("3"))
      .Brancos(232, 240);
  // The three records travel as one text with a line break between them and none after the last.
  const QString texto = p.Texto() + QStringLiteral("\r\n") + q.Texto() + QStringLiteral("\r\n") + r.Texto();
  // Raised only after the three texts exist, so an exception leaves the count as it was and the
  // next title's numbers have no gap. The 3 must follow the number of segments written above.
  QtdRegsLote += 3;
  return texto;
}

}  // namespace kvboleto
