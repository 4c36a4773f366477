/*
 * Turns slips into the bank's check digit, the barcode's free field and CNAB 400 records, and
 * reads a CNAB 240 return back into slips. In a remittance the header goes into the list first,
 * then each slip adds a detail and, if its message has two lines or more, a message record; the
 * list's size gives these their sequence numbers. In a return, a T line opens a slip and a later
 * detail line completes it. Return codes become kinds, and kinds become codes and texts, through
 * constant tables, one set per layout, picked by the LayoutRemessa of the Boleto. The static
 * members hold no state, so other bank classes can call them.
 */
#include "finance/boleto/banks/KvUniprime.h"

#include <cmath>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvMotivosRejeicao.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "platform/KvSysUtils.h"
#include "finance/boleto/banks/KvCnabBancos.h"

namespace kvboleto {

namespace {

// Return codes of the CNAB 400 layout and their kinds.
const cnab::CodigoTipo kUniprime400[] = {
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
    {25, toRetornoTipo212},
    {27, toRetornoBaixaRejeitada},
    {28, toRetornoDebitoTarifasCustas},
    {29, toRetornoOcorrenciasPagador},
    {30, toRetornoAlteracaoOutrosDadosRejeitados},
    {32, toRetornoComandoRecusado},
    {33, toRetornoConfirmacaoPedidoAlteracaoOutrosDados},
    {34, toRetornoRetiradoCartorioManutencaoCarteira},
    {35, toRetornoDesagendamentoDebitoAutomatico},
    {40, toRetornoTipo185},
    {55, toRetornoTituloSustadoJudicialmente},
    {68, toRetornoAcertoDadosRateioCredito},
    {69, toRetornoCancelamentoDadosRateio},
    {73, toRetornoConfirmacaoRecebimentoPedidoNegativacao},
    {74, toRetornoTipo136},
};

// Return codes of the CNAB 240 layout and their kinds.
const cnab::CodigoTipo kUniprime240[] = {
    {2, toRetornoEntradaConfirmada},
    {3, toRetornoEntradaRejeitada},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidacaoNormal},
    {7, toRetornoConfirmacaoRecebimentoInstrucaoDesconto},
    {8, toRetornoConfirmacaoRecebimentoCancelamentoDesconto},
    {9, toRetornoBaixadoAutomaticamenteArquivo},
    {11, toRetornoSerArquivoTitulosPendentes},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixadoEntregaFrancoPagamento},
    {17, toRetornoLiquidacaoAposBaixaTituloNaoRegistrado},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {23, toRetornoEntradaTituloCartorio},
    {24, toRetornoRetiradoCartorioManutencaoCarteira},
    {25, toRetornoProtestadoBaixado},
    {26, toRetornoComandoRecusado},
    {27, toRetornoConfirmacaoPedidoAlteracaoOutrosDados},
    {28, toRetornoDebitoTarifasCustas},
    {29, toRetornoOcorrenciasPagador},
    {30, toRetornoAlteracaoOutrosDadosRejeitados},
    {33, toRetornoAcertoDadosRateioCredito},
    {34, toRetornoCancelamentoDadosRateio},
    {35, toRetornoDesagendamentoDebitoAutomatico},
    {36, toRetornoConfirmacaoEnvioMailSms},
    {37, toRetornoEnvioMailSmsRejeitado},
    {38, toRetornoTipo99},
    {39, toRetornoTipo171},
    {40, toRetornoConfirmacaoAlteracaoNumeroTituloDadoCedente},
    {41, toRetornoAcertoControleParticipante},
    {42, toRetornoAlteracaoNomeSacado},
    {43, toRetornoConfirmacaoAlteracaoDadosSacadorAvalista},
    {44, toRetornoTituloPagoChequeDevolvido},
    {45, toRetornoTipo120},
    // 20 and 46 read as the same kind, which writes 46.
    {46, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {47, toRetornoTipo212},
    {48, toRemessaTipo20},
    {49, toRetornoTipo268},
    {50, toRetornoTipo122},
    {51, toRetornoTituloDdaReconhecidoSacado},
    {52, toRetornoTituloDdaNaoReconhecidoSacado},
    {53, toRetornoTituloDdaRecusadoCip},
    {54, toRetornoTipo117},
    {73, toRetornoConfirmacaoRecebimentoPedidoNegativacao},
};

// Texts are looked up by code, not by kind, so each code in kUniprime400 needs its row here. The
// two layouts cannot share one table: 15 is a settlement at the notary here and "Franco de
// Pagamento" in the 240 table.
const cnab::TextoCodigo kTextosUniprime400[] = {
    {2, u"02-Entrada Confirmada"},
    {3, u"03-Entrada Rejeitada"},
    {6, u"06-Liquidação Normal"},
    {9, u"09-Baixado Automaticamente via Arquivo"},
    {10, u"10-Baixado Conforme Instruções da Agência"},
    {11, u"11-Em Ser - Arquivo de Títulos Pendentes"},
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
    {24, u"24-Entrada Rejeitada por CEP Irregular"},
    {25, u"25-Confirmação Recebimento Instrução de Protesto Falimentar"},
    {27, u"27-Baixa Rejeitada"},
    {28, u"28-Débito de tarifas/custas"},
    {29, u"29-Ocorrências do Pagador"},
    {30, u"30-Alteração de Outros Dados Rejeitados"},
    {32, u"32-Instrução Rejeitada"},
    {33, u"33-Confirmação Pedido Alteração Outros Dados"},
    {34, u"34-Retirado de Cartório e Manutenção Carteira"},
    {35, u"35-Desagendamento do débito automático"},
    {40, u"40-Estorno de Pagamento"},
    {55, u"55-Sustado Judicial"},
    {68, u"68-Acerto dos Dados do Rateio de Crédito"},
    {69, u"69-Cancelamento dos Dados do Rateio"},
    {73, u"73-Confirmação Recebimento Pedido de Negativação"},
    {74, u"74-Confirmação Pedido de Exclusão de Negatativação"},
};

// It has no row for 20, although kUniprime240 reads that code: CodigoDoTipo answers 46 for the
// kind the two codes share, so a text is never asked for under 20 in this layout.
const cnab::TextoCodigo kTextosUniprime240[] = {
    {2, u"02-Entrada Confirmada"},
    {3, u"03-Entrada Rejeitada"},
    {4, u"04-Transferência de Carteira/Entrada"},
    {5, u"05-Transferência de Carteira/Baixa"},
    {6, u"06-Liquidação Normal"},
    {7, u"07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, u"08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, u"09-Baixado Automaticamente via Arquivo"},
    {11, u"11-Em Ser - Arquivo de Títulos Pendentes"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Vencimento Alterado"},
    {15, u"15-Franco de Pagamento"},
    {17, u"17-Liquidação após baixa ou Título não registrado"},
    {19, u"19-Confirmação Recebimento Instrução de Protesto"},
    {23, u"23-Entrada do Título em Cartório"},
    {24, u"24-Retirada de Cartório e Manutenção em Carteira"},
    {25, u"25-Protestado e Baixado"},
    {26, u"26-Instrução Rejeitada"},
    {27, u"27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, u"28-Débito de tarifas/custas"},
    {29, u"29-Ocorrências do Pagador"},
    {30, u"30-Alteração de Outros Dados Rejeitados"},
    {33, u"33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, u"34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {35, u"35-Desagendamento do débito automático"},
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
    {73, u"73-Confirmação Recebimento Pedido de Negativação"},
};

// Remittance codes read back as kinds (the detail writer has its own mapping).
const cnab::CodigoTipo kRemessaUniprime[] = {
    {2, toRemessaBaixar},
    {3, toRemessaTipo27},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaTipo17},
    {8, oc14::toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {18, toRemessaSustarProtestoBaixarTitulo},
    {19, toRemessaSustarProtestoManterCarteira},
    {22, toRemessaTipo19},
    {23, toRemessaTipo20},
    {24, toRemessaTipo21},
    {31, oc14::toRemessaAlterarOutrosDados},
    {68, toRemessaAlterarDadosRateioCredito},
    {69, toRemessaCancelarRateioCredito},
};

// The codes the detail writes for a slip's kind; another kind registers ("01").
const cnab::CodigoTipo kMovimentoUniprime[] = {
    {2, toRemessaBaixar},
    {3, toRemessaTipo27},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaTipo17},
    {8, oc14::toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {18, toRemessaSustarProtestoBaixarTitulo},
    {19, toRemessaSustarProtestoManterCarteira},
    {20, toRemessaTipo38},
    {23, toRemessaTipo20},
    {24, toRemessaTipo21},
    {31, oc14::toRemessaAlterarOutrosDados},
};

// Keyed by the short name stored in the slip, so "DM" gives "01" and "Outros" gives "99". A name
// not listed gets no code here; EspecieUniprime then hands the stored text on.
const cnab::EspecieCodigo kEspeciesUniprime[] = {{"DM", "01"}, {"NP", "02"},  {"NS", "03"}, {"CS", "04"},
                                                 {"REC", "05"}, {"LC", "10"}, {"ND", "11"}, {"DS", "12"},
                                                 {"Outros", "99"}};

// The digits of a text read as a number: 0 when there are none.
qint64 numeroUniprime(const QString& Texto) {
  qint64 n = 0;
  // Punctuation is dropped first, so "12.345-6" reads as 123456. Going through a number also sheds
  // leading zeros: an account kept as "000004567" becomes 4567 and fits a field of seven
  // positions, which refuses a longer number instead of cutting it. A text that LeInteiro refuses
  // gives 0.
  return LeInteiro(SoDigitos(Texto), n) ? n : 0;
}

}  // namespace

// The constructor of TKvUniprimeNortePR runs this one first and then replaces only Numero and
// Digito, so a change to the name or the sizes reaches that bank too.
TKvUniprime::TKvUniprime(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 99;
  Digito = 10;
  Nome = QStringLiteral("Uniprime");
  // These four sizes match the free field: branch 4, wallet 2, own number 11 and account 7 make 24
  // positions, and the closing "0" makes 25. Changing one of them means changing CampoLivreFamilia
  // as well.
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
}

// Answers true for c400 alone, as the header and detail writers below exist only for that layout.
// The 240 layout is read, not written.
bool TKvUniprime::EscreveRemessa(TKvLayoutRemessa Layout) const { return Layout == c400; }

// The calculator comes from the caller and is left holding this document and its result, so a
// caller must not count on earlier settings surviving the call.
QString TKvUniprime::DigitoFamilia(TKvCalcDigito& Calc, const QString& Documento) {
  // Clearing comes before the settings: the same calculator serves many calls, and values left by
  // an earlier one would otherwise mix into this sum.
  Calc.Limpar();
  Calc.PesoFinal = 7;
  Calc.Documento = Documento;
  Calc.Calcular();
  const int resto = Calc.RestoDigito();
  // Remainder 1 would give 11 - 1 = 10, which is two characters in a one-position field, hence the
  // letter. Remainder 0 would give 11 and is written "0". The others fit: 2 gives 9 and 10 gives
  // 1.
  if (resto == 1) return QStringLiteral("P");
  return resto == 0 ? QStringLiteral("0") : QString::number(11 - resto);
}

// Wallet and number are joined with nothing between them: "09" and "00000012345" give
// "0900000012345". The number should come at its full eleven digits, since a missing zero shifts
// the weights and can change the digit.
QString TKvUniprime::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  return DigitoFamilia(KvCalcDigito, Titulo.Carteira() + Titulo.NossoNumero());
}

// Takes the record as an rvalue because the caller builds it for this one call, with its own slip
// and error context. Branch and account are passed in, so that another bank of the family can
// supply its own.
QString TKvUniprime::CampoLivreFamilia(TRegistroCnab&& Registro, const QString& Agencia, const TKvTitulo& Titulo,
                                       const QString& Conta) {
  // With branch 0123, wallet 09, number 00000012345 and account 0004567 the text is 0123 09
  // 00000012345 0004567 0, without the spaces. The order is part of the barcode, so a moved field
  // would make the bank read another account or number.
  Registro.N(1, 4, Agencia, QStringLiteral("a agência"))
      .N(5, 6, Titulo.Carteira().trimmed(), QStringLiteral("a carteira"))
      .N(7, 17, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
      .N(18, 24, SoDigitos(Conta), QStringLiteral("a conta"))
      .L(25, 25, QStringLiteral("0"));
  return Registro.Texto();
}

// The branch is reduced to digits here, while the account is reduced inside CampoLivreFamilia;
// both must reach the numeric fields without punctuation.
QString TKvUniprime::MontarCampoLivre(const TKvTitulo& Titulo) {
  return CampoLivreFamilia(Registro(25, QStringLiteral("campo livre"), &Titulo), SoDigitos(Cedente().Agencia()), Titulo,
                           Cedente().Conta());
}

// The printed form, such as 09/00000012345-P when the digit is "P". The digit is always computed
// here; the fixed "0" that NossoNumeroRegistro gives a slip without a number applies to the
// records alone.
QString TKvUniprime::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return Titulo.Carteira() + u'/' + Titulo.NossoNumero() + u'-' + CalcularDigitoVerificador(Titulo);
}

// Gives branch-digit/account-digit, for example 0123-4/0004567-8. The separators are written even
// when a digit is empty, so the result then holds a bare "-".
QString TKvUniprime::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  return c.Agencia() + u'-' + c.AgenciaDigito + u'/' + c.Conta() + u'-' + c.ContaDigito;
}

// Number and digit are settled together, once per slip, and the detail then passes the same pair
// to RegistroMensagem. Both records must carry identical values, as they speak of the same slip.
void TKvUniprime::NossoNumeroRegistro(const TKvTitulo& Titulo, QString& Nosso, QString& Digito) {
  const QString d = SoDigitos(Titulo.NossoNumero());
  // Padding to eleven before stripping the zeros lets an empty number and one made only of zeros
  // end alike as "0", so a single comparison catches both. It applies only when the bank issues
  // the slip; otherwise the number goes on as stored.
  if (Cedente().ResponEmissao == tbBancoEmite && SemZerosEsquerda(PreencheEsquerda(d, 11)) == u"0") {
    Nosso = QString(11, QLatin1Char('0'));
    Digito = QStringLiteral("0");
    return;
  }
  Nosso = d;
  // The test looks at the stored text, not at its digits. An empty number gets here only when the
  // bank is not the issuer, since the branch above has already returned for the other case.
  Digito = Titulo.NossoNumero().isEmpty() ? QStringLiteral("0") : CalcularDigitoVerificador(Titulo);
}

// Searches kMovimentoUniprime by kind: toRemessaBaixar gives "02" and toRemessaTipo38 gives "20".
// The detail also compares the result with "31" to choose its instructions, so the code must keep
// its two digits.
QString TKvUniprime::CodigoRemessaUniprime(TKvTipoOcorrencia Tipo) {
  return cnab::CodigoMovimento(kMovimentoUniprime, Tipo);
}

// The lookup uses the trimmed name, so " DM " still finds "01". When nothing matches, the text is
// returned as stored, spaces included, which lets a slip that already holds a code keep it.
QString TKvUniprime::EspecieUniprime(const QString& Especie) {
  const QString e = Especie.trimmed();
  const char* codigo = cnab::CodigoDaEspecie(kEspeciesUniprime, e);
  return codigo ? QString::fromLatin1(codigo) : Especie;
}

// Must be the first record added: its sequence number is the fixed 000001, and the details count
// on from the size the list has after it.
void TKvUniprime::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  // The fields cover positions 1 to 400 without a gap. The bank's number comes from Numero and the
  // name from NomeHeader, so a derived class changes the header through those members without
  // rewriting it.
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .N(27, 46, c.CodigoCedente.trimmed(), QStringLiteral("o código do cedente"))
      .A(47, 76, c.Nome)
      .N(77, 79, Numero, QStringLiteral("o número do banco"))
      .A(80, 94, NomeHeader)
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 108)
      .L(109, 110, QStringLiteral("MX"))
      .N(111, 117, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Brancos(118, 394)
      .L(395, 400, QStringLiteral("000001"));
  // Capitals are applied to the finished text, so they cover every field at once, the
  // beneficiary's name among them.
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Returns the record instead of adding it, so the caller decides the order and can build
// everything before touching the list.
QString TKvUniprime::RegistroMensagem(const TKvTitulo& Titulo, const QString& Nosso, const QString& Digito,
                                      int Sequencia) {
  if (Titulo.Mensagem.size() <= 1) return QString();
  const TKvCedente& c = Cedente();
  // Asking for a line past the end gives an empty text rather than an invalid index. A message of
  // three lines fills 2-81 and 82-161 and leaves 162-321 without text; lines after index 4 are not
  // written.
  auto linha = [&](int i) { return i < Titulo.Mensagem.size() ? SemAcentos(Titulo.Mensagem.at(i)) : QString(); };
  TRegistroCnab r = Registro(400, QStringLiteral("mensagem"), &Titulo);
  r.L(1, 1, QStringLiteral("2"))
      .A(2, 81, linha(1))
      .A(82, 161, linha(2))
      .A(162, 241, linha(3))
      .A(242, 321, linha(4))
      .Brancos(322, 366)
      .N(367, 369, numeroUniprime(Titulo.Carteira().trimmed()), QStringLiteral("a carteira"))
      .N(370, 374, numeroUniprime(c.Agencia()), QStringLiteral("a agência"))
      .N(375, 381, numeroUniprime(c.Conta()), QStringLiteral("a conta"))
      .Digito(382, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .N(383, 393, Nosso, QStringLiteral("o nosso número"))
      .Digito(394, Digito, QStringLiteral("o dígito do nosso número"))
      .N(395, 400, Sequencia, QStringLiteral("o número do registro"));
  return MaiusculasAZ(r.Texto());
}

// Adds one or two records per slip to the list, which must already hold the header. Titulo comes
// by non-const reference but is only read here.
void TKvUniprime::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  QString nosso, digito;
  NossoNumeroRegistro(Titulo, nosso, digito);
  const QString movimento = CodigoRemessaUniprime(Titulo.OcorrenciaOriginal.Tipo);
  // A discount date before the year 2000 counts as not set and is passed on as 0, so a leftover
  // default date does not reach the record as a real one.
  const TDateTime dataDesconto = Titulo.DataDesconto < EncodeDate(2000, 1, 1) ? 0 : Titulo.DataDesconto;
  // Street, number, district, city and state share the 40 positions 275-314, in this order. An
  // empty part still leaves its space, so two may follow each other.
  const QString endereco = QStringList{s.Logradouro, s.Numero, s.Bairro, s.Cidade, s.UF}.join(u' ');
  // The joined text is empty both for a message without lines and for one whose lines are all
  // empty. Past this test there is at least one line, which makes at(0) valid.
  const QString mensagem = Titulo.Mensagem.join(QString()).isEmpty() ? QString() : Titulo.Mensagem.at(0);

  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // Each field starts right after the one before it, so widening one means moving its neighbours.
  // The fine is written as the cents of that percentage of 100.00: 2% gives 2.00, which is 200 in
  // positions 67-70, and 66 is then "2". Position 93 is "2" only when the client issues the slip.
  r.L(1, 1, QStringLiteral("1"))
      .Brancos(2, 20)
      .L(21, 21, QStringLiteral("0"))
      .N(22, 24, numeroUniprime(Titulo.Carteira().trimmed()), QStringLiteral("a carteira"))
      .N(25, 29, numeroUniprime(c.Agencia()), QStringLiteral("a agência"))
      .N(30, 36, numeroUniprime(c.Conta()), QStringLiteral("a conta"))
      .Digito(37, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .A(38, 62, Titulo.SeuNumero)
      .L(63, 65, QStringLiteral("000"))
      .L(66, 66, Titulo.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0"))
      .N(67, 70, CentavosDoPercentual(Currency(100), Titulo.PercentualMulta), QStringLiteral("o percentual da multa"))
      .N(71, 81, nosso, QStringLiteral("o nosso número"))
      .Digito(82, digito, QStringLiteral("o dígito do nosso número"))
      .Valor(83, 92, Titulo.ValorDescontoAntDia, QStringLiteral("o desconto por dia"))
      .L(93, 93, c.ResponEmissao != tbCliEmite ? QStringLiteral("1") : QStringLiteral("2"))
      .Brancos(94, 105)
      .L(106, 106, QStringLiteral("2"))
      .Brancos(107, 108)
      .L(109, 110, movimento)
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(140, 147, QStringLiteral("00000000"))
      .A(148, 149, cnab::EspecieNoCampo(r, 148, EspecieUniprime(Titulo.EspecieDoc)))
      .L(150, 150, QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"));
  // Positions 157-160 have three sources, tried in this order. A protest date later than the due
  // date wins over the rest: due on the 10th with protest on the 15th of the same month gives
  // "0605". A protest date on or before the due date is ignored.
  if (Titulo.DataProtesto() > 0 && Titulo.DataProtesto() > Titulo.Vencimento()) {
    // Whole days in two positions: 100 days or more do not fit and are refused.
    r.L(157, 158, QStringLiteral("06"))
        .N(159, 160, DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto()), QStringLiteral("os dias de protesto"));
  } else if (movimento == u"31") {
    // Movement 31 changes other data of a slip, and the stored instructions are then not sent: the
    // four positions take this fixed value.
    r.L(157, 160, QStringLiteral("9999"));
  } else {
    // With neither of the cases above, the slip's two instructions are sent as stored, once
    // trimmed. They must be numeric and fit two positions each.
    r.N(157, 158, Titulo.Instrucao1.trimmed(), QStringLiteral("a instrução 1"))
        .N(159, 160, Titulo.Instrucao2.trimmed(), QStringLiteral("a instrução 2"));
  }
  // Picks up at 161, right after whichever branch filled 157-160; each branch must therefore write
  // all four positions.
  r.Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, dataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(219, 220, TipoSacadoToCodigo(Titulo))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, endereco)
      .Brancos(315, 326)
      .N(327, 334, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(335, 394, mensagem)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  const QString detalhe = MaiusculasAZ(r.Texto());
  // Built before either record is added, so the size is still the old one: after a header alone
  // the detail is 2 and the message 3. Moving this below the append would skip a number. It also
  // means that an exception raised here leaves the list without a half-written slip.
  const QString msg = RegistroMensagem(Titulo, nosso, digito, int(Remessa.size()) + 2);
  Remessa.append(detalhe);
  if (!msg.isEmpty()) Remessa.append(msg);
}

// Does not set the layout itself: the codes are read through CodOcorrenciaToTipo, which looks at
// LayoutRemessa, so that must already be c240 when this runs. Linhas needs at least one line, as
// the header is taken without a test.
void TKvUniprime::LerRetorno240(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // The fallback of -1 cannot equal a bank number, so a header without a readable one is refused
  // too. Comparing with Numero keeps the test tied to the class rather than to a fixed 99.
  if (h.Inteiro(1, 3, -1) != Numero)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  b.DataArquivo = h.Data(144, 8, ano);
  b.NumeroArquivo = int(h.Inteiro(158, 6, 0));
  const QString nome = h.Aparado(73, 30);
  // Reduced to digits on both sides of the comparison below, so punctuation in the registered
  // document does not cause a refusal.
  const QString documento = SoDigitos(h.Texto(19, 14));
  const QString convenio = h.Aparado(33, 20);
  if (!b.LeCedenteRetorno && documento != SoDigitos(c.CNPJCPF()))
    throw EKvBoletoRecusa(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
  // The kind first: the document is validated as the kind it is.
  c.TipoInscricao = h.Texto(18, 1) == u"1" ? pFisica : pJuridica;
  if (b.LeCedenteRetorno) {
    c.Nome = nome;
    c.SetCNPJCPF(documento);
    c.Convenio = convenio;
  }
  // Emptied only after the bank and document checks, so a file refused by them leaves the slips
  // already in the list in place.
  b.ListadeBoletos.Clear();
  // The slip opened by the last T line. It carries over from one line to the next, and the list
  // created the object, so nothing is freed here.
  TKvTitulo* t = nullptr;
  // Skips the first line, read above, and the last one, which closes the file. Line numbers handed
  // to TLinhaRetorno start at 1, hence i + 1.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    // Position 8 tells the record type, and only "3", a detail, goes on. Lot headers and trailers
    // stop here and do not touch the open slip.
    if (l.Texto(8, 1) != u"3") continue;
    if (l.Texto(14, 1) == u"T") {
      t = b.CriarTituloNaLista();
      t->SeuNumero = l.Texto(106, 25);
      t->NumeroDocumento = l.Texto(59, 15);
      t->SetCarteira(l.Texto(58, 1));
      // Eight zeros mean that the file brings no date; the slip then keeps the value it was
      // created with. The dates of the second segment follow the same rule.
      if (l.Texto(74, 8) != u"00000000") t->SetVencimento(l.Data(74, 8, ano));
      t->SetValorDocumento(l.Valor(82, 15));
      t->SetNossoNumero(l.Texto(38, 11));
      t->ValorDespesaCobranca = l.Valor(199, 15);
      // The kind is kept in a local because the reasons below need it: the same reason number can
      // have another text under another kind.
      const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(int(l.Inteiro(16, 2, 0)));
      t->OcorrenciaOriginal.Tipo = tipo;
      t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 16);
      // Five reasons of two positions each, from 214 to 223; the third, m = 2, is at 218. Blank
      // ones are skipped, but "00" is not blank and is kept. Code and description are added
      // together, so both lists stay the same length and match by index.
      for (int m = 0; m < 5; ++m) {
        const QString motivo = l.Texto(214 + 2 * m, 2);
        if (motivo.trimmed().isEmpty()) continue;
        t->MotivoRejeicaoComando.append(motivo);
        t->DescricaoMotivoRejeicaoComando.append(
            CodMotivoRejeicaoToDescricao(tipo, int(l.Inteiro(214 + 2 * m, 2, 0))));
      }
    } else if (t) {
      // Reached by a detail line that is not a T, once a T has opened a slip; before the first T
      // such a line is ignored. It must follow its own T directly, since nothing here compares the
      // two.
      t->ValorMoraJuros = l.Valor(18, 15);
      t->ValorDesconto = l.Valor(33, 15);
      t->ValorAbatimento = l.Valor(48, 15);
      t->ValorIOF = l.Valor(63, 15);
      t->ValorRecebido = l.Valor(78, 15);
      // The file gives one amount, at position 78, and it fills both fields, so code that reads
      // either one sees the same value.
      t->ValorPago = t->ValorRecebido;
      t->ValorOutrasDespesas = l.Valor(108, 15);
      t->ValorOutrosCreditos = l.Valor(123, 15);
      if (l.Texto(138, 8) != u"00000000") t->DataOcorrencia = l.Data(138, 8, ano);
      if (l.Texto(146, 8) != u"00000000") t->DataCredito = l.Data(146, 8, ano);
    }
  }
}

// ---- Codes ----

TKvTipoOcorrencia TKvUniprime::TipoDoCodigo(bool Cnab240, int Codigo) {
  // The layout decides the meaning: 25 is toRetornoTipo212 in the 400 table and
  // toRetornoProtestadoBaixado in the 240 one. An unlisted code becomes toRetornoTipo206, a kind
  // that neither table holds.
  return Cnab240 ? cnab::TipoOuOutro(kUniprime240, Codigo, toRetornoTipo206)
                 : cnab::TipoOuOutro(kUniprime400, Codigo, toRetornoTipo206);
}

QString TKvUniprime::CodigoDoTipo(bool Cnab240, TKvTipoOcorrencia Tipo) {
  // The 240 table lists this kind under both 20 and 46, so the choice is made before the search.
  // Without it a search could give 20, which has no text in kTextosUniprime240. The 400 layout has
  // only 20 and goes through the table.
  if (Cnab240 && Tipo == toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto) return QStringLiteral("46");
  return Cnab240 ? cnab::CodigoOuOutro(kUniprime240, Tipo, QStringLiteral("02"))
                 : cnab::CodigoOuOutro(kUniprime400, Tipo, QStringLiteral("02"));
}

QString TKvUniprime::DescricaoDoTipo(bool Cnab240, TKvTipoOcorrencia Tipo) {
  // Since the text is found through the code, a kind outside the table takes the text of "02". An
  // unlisted return code 99 thus becomes toRetornoTipo206, then "02", then "02-Entrada
  // Confirmada".
  const QString codigo = CodigoDoTipo(Cnab240, Tipo);
  return Cnab240 ? cnab::DescricaoDoCodigo(kTextosUniprime240, codigo)
                 : cnab::DescricaoDoCodigo(kTextosUniprime400, codigo);
}

TKvTipoOcorrencia TKvUniprime::TipoRemessaDoCodigo(int Codigo) {
  // Not the exact reverse of CodigoRemessaUniprime: 22, 68 and 69 are read here but not written by
  // the detail, while the written 20 is not listed here and reads back as toRemessaRegistrar.
  // Check both tables when adding a code.
  return cnab::TipoOuOutro(kRemessaUniprime, Codigo, toRemessaRegistrar);
}

TKvTipoOcorrencia TKvUniprime::CodOcorrenciaToTipo(int Codigo) {
  // The static tables take the layout as a flag; these overrides supply it from the Boleto at each
  // call. Changing LayoutRemessa between reading a code and asking for its text would therefore
  // switch tables.
  return TipoDoCodigo(Boleto().LayoutRemessa == c240, Codigo);
}
QString TKvUniprime::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  return CodigoDoTipo(Boleto().LayoutRemessa == c240, Tipo);
}
QString TKvUniprime::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  return DescricaoDoTipo(Boleto().LayoutRemessa == c240, Tipo);
}
TKvTipoOcorrencia TKvUniprime::CodOcorrenciaToTipoRemessa(int Codigo) { return TipoRemessaDoCodigo(Codigo); }

QString TKvUniprime::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  // The reason texts live in a function shared by several banks; the variant picks the ones that
  // belong to this bank.
  return MotivoRejeicaoCompartilhado(Tipo, Codigo, TVarianteMotivos::Uniprime);
}

// The file header's document and agreement.
QList<TKvBancoClass::CampoBeneficiario240> TKvUniprime::BeneficiarioRetorno240(const QString&) {
  // The same places that LerRetorno240 reads, 19-32 for the document and 33-52 for the agreement,
  // so the two must change together. The header's text is not needed, as the positions are fixed.
  return {CampoDoHeaderDeArquivo(QStringLiteral("o CNPJ/CPF"), 19, 14), CampoDoHeaderDeArquivo(QStringLiteral("o convênio"), 33, 20)};
}

}  // namespace kvboleto
