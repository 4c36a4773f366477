/*
 * Holds the code tables and the remittance record writers of the Unicred bank class. Table lookups
 * turn return codes, remittance codes and rejection reasons into kinds or texts, with a fixed
 * fallback for what a table lacks. The record writers take the own number and its digit from
 * DefineNossoNumeroEDigito, the movement code from TipoOcorrenciaToCodRemessa and the bank's rules
 * from small methods that a derived class can replace. A CNAB 400 title is appended to Remessa,
 * whose size numbers the records. A CNAB 240 title is returned as text, and QtdRegsLote numbers
 * its segments and carries over from one title to the next, so the titles of a lot must be written
 * in file order.
 */
#include "finance/boleto/banks/KvBancoUnicredRS.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"

namespace kvboleto {

namespace {

// One row of the return table, searched by code in CodOcorrenciaToTipo and by kind in
// TipoOcorrenciaToCod. Both searches stop at the first match, so a second row with the same code
// or the same kind would never be found by that search.
struct CodigoUnicred {
  // The number as the bank sends it, without zeros. The text in descricao repeats it with two
  // digits (6 and "06-Liquidação Normal"), so a changed code has to be changed in both places.
  int codigo;
  TKvTipoOcorrencia tipo;
  // UTF-16 text, because the accents must survive QString::fromUtf16. That call reads up to the
  // terminating zero.
  const char16_t* descricao;
};

// Return codes, their kinds and texts.
const CodigoUnicred kOcorrenciasUnicred[] = {
    {2, toRetornoEntradaConfirmada, u"02-Entrada Confirmada"},
    {3, toRetornoEntradaRejeitada, u"03-Entrada Rejeitada"},
    {6, toRetornoLiquidacaoNormal, u"06-Liquidação Normal"},
    {9, toRetornoBaixadoAutomaticamenteArquivo, u"09-Baixado Automaticamente via Arquivo"},
    {10, toRetornoBaixadoConformeInstrucoesAgencia, u"10-Baixado conforme instruções da Agência"},
    {12, toRetornoAbatimentoConcedido, u"12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, u"13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, u"14-Vencimento Alterado"},
    {15, toRetornoLiquidacaoCartorio, u"15-Liquidação em Cartório"},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto, u"19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto,
     u"20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, toRetornoAcertoControleParticipante, u"21-Confirma Recebimento de Instrução de Não Protestar"},
    {24, toRetornoEntradaRejeitadaCepIrregular, u"24-Entrada rejeitada por CEP Irregular"},
    {27, toRetornoBaixaRejeitada, u"27-Baixa Rejeitada"},
    {30, toRetornoAlteracaoOutrosDadosRejeitados, u"30-Alteração de Outros Dados Rejeitados"},
    {32, toRetornoInstrucaoRejeitada, u"32-Instrução Rejeitada"},
    {33, toRetornoConfirmacaoPedidoAlteracaoOutrosDados, u"33-Confirmação Pedido Alteração Outros Dados"},
};

// Remittance codes of the kinds, CNAB 240 and CNAB 400.
const struct {
  // The key of the search. A kind without a row, such as toRemessaRegistrar, is sent with the
  // fallback code 01.
  TKvTipoOcorrencia tipo;
  // Two digits for positions 16 to 17 of the CNAB 240 segments. It can differ from the CNAB 400
  // code of the same kind: toRemessaSustarProtestoBaixarTitulo is 25 here and 18 there.
  const char* c240;
  // Two digits for positions 109 to 110 of the CNAB 400 detail.
  const char* c400;
} kRemessaUnicred[] = {
    {toRemessaBaixar, "02", "02"},
    {toRemessaConcederAbatimento, "04", "04"},
    {toRemessaCancelarAbatimento, "05", "05"},
    {toRemessaAlterarVencimento, "06", "06"},
    {toRemessaProtestar, "09", "09"},
    {toRemessaSustarProtestoBaixarTitulo, "25", "18"},
    {toRemessaSustarProtestoManterCarteira, "11", "19"},
    {toRemessaTipo17, "22", "01"},
    {toRemessaTipo58, "23", "01"},
    {oc14::toRemessaAlterarSeuNumero, "01", "08"},
    {oc14::toRemessaAlterarOutrosDados, "01", "31"},
    {toRemessaTipo26, "01", "10"},
    {toRemessaTipo71, "01", "45"},
    {toRemessaTipo72, "01", "46"},
    {toRemessaTipo73, "01", "47"},
};

// Remittance codes back to kinds, for CodOcorrenciaToTipoRemessa. It is not the inverse of
// kRemessaUnicred: code 22 gives toRemessaTipo19 here, while that table writes 22 for
// toRemessaTipo17 in CNAB 240. A new code therefore has to be considered for both tables.
const struct {
  int codigo;
  TKvTipoOcorrencia tipo;
} kCodigosRemessaUnicred[] = {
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

// One rejection reason. Kind and code together form the key, since the same number means different
// things by kind: in the CNAB 400 table 15 is "Titulo pago com cheque" for a normal settlement and
// "Características da cobrança incompatíveis" for a refused instruction.
struct MotivoUnicred {
  TKvTipoOcorrencia tipo;
  // Zero is a real reason with a text of its own for several kinds, not a mark for "no reason".
  int codigo;
  const char16_t* texto;
};

// Rejection reasons of the CNAB 240 returns.
const MotivoUnicred kMotivos240Unicred[] = {
    {toRetornoEntradaConfirmada, 0, u"00-Ocorrencia aceita"},
    {toRetornoEntradaRejeitada, 1, u"01 - Código do Banco Inválido"},
    {toRetornoEntradaRejeitada, 4, u"04-Código de Movimento não permitido para a carteira"},
    {toRetornoEntradaRejeitada, 5, u"05-Código de Movimento Inválido"},
    {toRetornoEntradaRejeitada, 6, u"06-Número de Inscrição do Beneficiário Inválido"},
    {toRetornoEntradaRejeitada, 7, u"07-Agência - Conta Inválida"},
    {toRetornoEntradaRejeitada, 8, u"08-Nosso Número Inválido"},
    {toRetornoEntradaRejeitada, 9, u"09-Nosso Número Duplicado"},
    {toRetornoEntradaRejeitada, 10, u"10-Carteira inválida"},
    {toRetornoEntradaRejeitada, 12, u"12-Tipo de Documento Inválido"},
    {toRetornoEntradaRejeitada, 15, u"15-Data de Vencimento inferior a 5 dias uteis para remessa gráfica"},
    {toRetornoEntradaRejeitada, 16, u"16-Data de Vencimento Inválida"},
    {toRetornoEntradaRejeitada, 17, u"17-Data de Vencimento Anterior à Data de Emissão"},
    {toRetornoEntradaRejeitada, 18, u"18-Vencimento fora do Prazo de Operação"},
    {toRetornoEntradaRejeitada, 20, u"20-Valor do Título Inválido"},
    {toRetornoEntradaRejeitada, 24, u"24-Data de Emissão Inválida"},
    {toRetornoEntradaRejeitada, 25, u"25-Data de Emissão Posterior à data de Entrega"},
    {toRetornoEntradaRejeitada, 26, u"26-Código de juros inválido"},
    {toRetornoEntradaRejeitada, 27, u"27–Valor de juros inválido"},
    {toRetornoEntradaRejeitada, 28, u"28–Código de Desconto inválido"},
    {toRetornoEntradaRejeitada, 29, u"29–Valor de Desconto inválido"},
    {toRetornoEntradaRejeitada, 30, u"30-Alteração de Dados Rejeitada"},
    {toRetornoEntradaRejeitada, 33, u"33-Valor de Abatimento Inválido"},
    {toRetornoEntradaRejeitada, 34, u"34-Valor do Abatimento Maior ou Igual ao Valor do título"},
    {toRetornoEntradaRejeitada, 37, u"37-Código para Protesto Inválido"},
    {toRetornoEntradaRejeitada, 38, u"38-Prazo para Protesto Inválido"},
    {toRetornoEntradaRejeitada, 39, u"39-Pedido de Protesto Não Permitido para o Título"},
    {toRetornoEntradaRejeitada, 40, u"40-Título com Ordem de Protesto Emitida"},
    {toRetornoEntradaRejeitada, 41, u"41-Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"},
    {toRetornoEntradaRejeitada, 45, u"45-Nome Sacado nao informado"},
    {toRetornoEntradaRejeitada, 46, u"46-Número de Inscrição do Pagador Inválido"},
    {toRetornoEntradaRejeitada, 47, u"47-Endereço do Pagador Não Informado"},
    {toRetornoEntradaRejeitada, 48, u"48-CEP Inválido"},
    {toRetornoEntradaRejeitada, 52, u"52-Unidade Federativa Inválida"},
    {toRetornoEntradaRejeitada, 57, u"57–Código de Multa inválido"},
    {toRetornoEntradaRejeitada, 58, u"58–Data de Multa inválido"},
    {toRetornoEntradaRejeitada, 59, u"59–Valor / percentual de Multa inválido"},
    {toRetornoEntradaRejeitada, 60, u"60-Movimento para Título não Cadastrado"},
    {toRetornoEntradaRejeitada, 63, u"63-Entrada para Título já cadastrado"},
    {toRetornoEntradaRejeitada, 79, u"79–Data de Juros inválida"},
    {toRetornoEntradaRejeitada, 80, u"80–Data de Desconto inválida"},
    {toRetornoEntradaRejeitada, 86, u"86-Seu Número Inválido"},
};

// Rejection reasons of the CNAB 400 returns.
const MotivoUnicred kMotivos400Unicred[] = {
    {toRetornoAlteracaoOutrosDadosRejeitados, 1, u"01-Código do Banco inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 4, u"04-Código de ocorrência não permitido para a carteira"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 5, u"05-Código da ocorrência não numérico"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 8, u"08-Nosso número inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 15, u"15-Característica da cobrança incompatível"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 16, u"16-Data de vencimento inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 17, u"17-Data de vencimento anterior a data de emissão"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 18, u"18-Vencimento fora do prazo de operação"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 24, u"24-Data de emissão Inválida"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 29, u"29-Valor do desconto maior/igual ao valor do Título"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 30, u"30-Desconto a conceder não confere"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 31, u"31-Concessão de desconto já existente ( Desconto anterior )"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 33, u"33-Valor do abatimento inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 34, u"34-Valor do abatimento maior/igual ao valor do Título"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 38, u"38-Prazo para protesto inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 39, u"39-Pedido de protesto não permitido para o Título"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 40, u"40-Título com ordem de protesto emitido"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 42, u"42-Código para baixa/devolução inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 60, u"60-Movimento para Título não cadastrado"},
    {toRetornoAlteracaoOutrosDadosRejeitados, 85, u"85-Título com Pagamento Vinculado."},
    {toRetornoBaixadoConformeInstrucoesAgencia, 0, u"00-Baixado comandada"},
    {toRetornoBaixadoAutomaticamenteArquivo, 0, u"00-Ocorrencia aceita"},
    {toRetornoBaixadoAutomaticamenteArquivo, 10, u"10=Baixa comandada pelo cliente"},
    {toRetornoBaixaRejeitada, 4, u"04-Codigo de ocorrencia nao permitido para a carteira"},
    {toRetornoBaixaRejeitada, 7, u"07-Agencia\\Conta\\Digito invalidos"},
    {toRetornoBaixaRejeitada, 8, u"08-Nosso numero invalido"},
    {toRetornoBaixaRejeitada, 10, u"10-Carteira invalida"},
    {toRetornoBaixaRejeitada, 15, u"15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
    {toRetornoBaixaRejeitada, 40, u"40-Titulo com ordem de protesto emitido"},
    {toRetornoBaixaRejeitada, 60, u"60-Movimento para titulo nao cadastrado"},
    {toRetornoBaixaRejeitada, 77, u"70-Transferencia para desconto nao permitido para a carteira"},
    {toRetornoBaixaRejeitada, 85, u"85-Titulo com pagamento vinculado"},
    {toRetornoEntradaRejeitadaCepIrregular, 0, u"00-CEP invalido"},
    {toRetornoInstrucaoRejeitada, 1, u"01-Código do Banco inválido"},
    {toRetornoInstrucaoRejeitada, 2, u"02-Código do registro detalhe inválido"},
    {toRetornoInstrucaoRejeitada, 4, u"04-Código de ocorrência não permitido para a carteira"},
    {toRetornoInstrucaoRejeitada, 5, u"05-Código de ocorrência não numérico"},
    {toRetornoInstrucaoRejeitada, 7, u"07-Agência/Conta/dígito inválidos"},
    {toRetornoInstrucaoRejeitada, 8, u"08-Nosso número inválido"},
    {toRetornoInstrucaoRejeitada, 10, u"10-Carteira inválida"},
    {toRetornoInstrucaoRejeitada, 15, u"15-Características da cobrança incompatíveis"},
    {toRetornoInstrucaoRejeitada, 16, u"16-Data de vencimento inválida"},
    {toRetornoInstrucaoRejeitada, 17, u"17-Data de vencimento anterior a data de emissão"},
    {toRetornoInstrucaoRejeitada, 18, u"18-Vencimento fora do prazo de operação"},
    {toRetornoInstrucaoRejeitada, 20, u"20-Valor do título inválido"},
    {toRetornoInstrucaoRejeitada, 21, u"21-Espécie do Título inválida"},
    {toRetornoInstrucaoRejeitada, 22, u"22-Espécie não permitida para a carteira"},
    {toRetornoInstrucaoRejeitada, 24, u"24-Data de emissão inválida"},
    {toRetornoInstrucaoRejeitada, 28, u"28-Código de desconto inválido"},
    {toRetornoInstrucaoRejeitada, 29, u"29-Valor do desconto maior/igual ao valor do Título"},
    {toRetornoInstrucaoRejeitada, 30, u"30-Desconto a conceder não confere"},
    {toRetornoInstrucaoRejeitada, 31, u"31-Concessão de desconto - Já existe desconto anterior"},
    {toRetornoInstrucaoRejeitada, 33, u"33-Valor do abatimento inválido"},
    {toRetornoInstrucaoRejeitada, 34, u"34-Valor do abatimento maior/igual ao valor do Título"},
    {toRetornoInstrucaoRejeitada, 36, u"36-Concessão abatimento - Já existe abatimento anterior"},
    {toRetornoInstrucaoRejeitada, 38, u"38-Prazo para protesto inválido"},
    {toRetornoInstrucaoRejeitada, 39, u"39-Pedido de protesto não permitido para o Título"},
    {toRetornoInstrucaoRejeitada, 40, u"40-Título com ordem de protesto emitido"},
    {toRetornoInstrucaoRejeitada, 41, u"41-Pedido cancelamento/sustação para Título sem instrução de protesto"},
    {toRetornoInstrucaoRejeitada, 42, u"42-Código para baixa/devolução inválido"},
    {toRetornoInstrucaoRejeitada, 45, u"45-Nome do Sacado não informado"},
    {toRetornoInstrucaoRejeitada, 46, u"46-Tipo/número de inscrição do Sacado inválidos"},
    {toRetornoInstrucaoRejeitada, 47, u"47-Endereço do Sacado não informado"},
    {toRetornoInstrucaoRejeitada, 48, u"48-CEP Inválido"},
    {toRetornoInstrucaoRejeitada, 60, u"60-Movimento para Título não cadastrado"},
    {toRetornoInstrucaoRejeitada, 85, u"85-Título com pagamento vinculado"},
    {toRetornoInstrucaoRejeitada, 86, u"86-Seu número inválido"},
    {toRetornoLiquidacaoNormal, 0, u"00-Titulo pago com dinheiro"},
    {toRetornoLiquidacaoNormal, 15, u"15-Titulo pago com cheque"},
    {toRetornoLiquidacaoNormal, 42, u"42-Rateio nao efetuado"},
    {toRetornoLiquidacaoCartorio, 0, u"00-Pago com dinheiro"},
    {toRetornoLiquidacaoCartorio, 15, u"15-Pago com cheque"},
    {toRetornoEntradaConfirmada, 0, u"00-Ocorrencia aceita"},
    {toRetornoEntradaRejeitada, 2, u"02-Codigo do registro detalhe invalido"},
    {toRetornoEntradaRejeitada, 3, u"03-Codigo da Ocorrencia Invalida"},
    {toRetornoEntradaRejeitada, 4, u"04-Codigo da Ocorrencia nao permitida para a carteira"},
    {toRetornoEntradaRejeitada, 5, u"05-Codigo de Ocorrencia nao numerico"},
    {toRetornoEntradaRejeitada, 7, u"07-Agencia\\Conta\\Digito invalido"},
    {toRetornoEntradaRejeitada, 8, u"08-Nosso numero invalido"},
    {toRetornoEntradaRejeitada, 9, u"09-Nosso numero duplicado"},
    {toRetornoEntradaRejeitada, 10, u"10-Carteira invalida"},
    {toRetornoEntradaRejeitada, 16, u"16-Data de vencimento invalida"},
    {toRetornoEntradaRejeitada, 18, u"18-Vencimento fora do prazo de operacao"},
    {toRetornoEntradaRejeitada, 20, u"20-Valor do titulo invalido"},
    {toRetornoEntradaRejeitada, 21, u"21-Especie do titulo invalida"},
    {toRetornoEntradaRejeitada, 22, u"22-Especie nao permitida para a carteira"},
    {toRetornoEntradaRejeitada, 24, u"24-Data de emissao invalida"},
    {toRetornoEntradaRejeitada, 38, u"38-Prazo para protesto invalido"},
    {toRetornoEntradaRejeitada, 44, u"44-Agencia cedente nao prevista"},
    {toRetornoEntradaRejeitada, 45, u"45-Nome Sacado nao informado"},
    {toRetornoEntradaRejeitada, 46, u"46-Tipo/numero inscricao sacado invalido"},
    {toRetornoEntradaRejeitada, 47, u"47-Endereco sacado nao informado"},
    {toRetornoEntradaRejeitada, 48, u"48-CEP invalido"},
    {toRetornoEntradaRejeitada, 63, u"63-Entrada para titulo ja cadastrado"},
};

// Record names handed to Registro, in the order in which the segments are written.
// GerarRegistroTransacao240 picks them by index, so 0, 1 and 2 must stay P, Q and R.
const QString kNomeSegmentoUnicred[] = {QStringLiteral("segmento P"), QStringLiteral("segmento Q"), QStringLiteral("segmento R")};

}  // namespace

// Sets the bank's identity and the field sizes that the methods below rely on. A class built on
// this one runs its own constructor afterwards and can replace these values there.
TKvBancoUnicredRS::TKvBancoUnicredRS(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 91;
  Digito = 4;
  Nome = QStringLiteral("UNICRED");
  // Width to which the own number is filled with zeros in the digit calculation and in the printed
  // form. MontarCampoLivre uses a literal 10 for the same width, so a change here has to be
  // repeated there.
  TamanhoMaximoNossoNum = 10;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 3;
  IdentificadorSistema = QStringLiteral("113");
  MultiplicadorFinal = 7;
}

// The layout is not looked at: this class has a title writer for CNAB 240 and one for CNAB 400.
bool TKvBancoUnicredRS::EscreveRemessa(TKvLayoutRemessa) const { return true; }

// Reduces the wallet to the two digits used in the own number and in segment P. Leading zeros are
// dropped before the fill to three places, so "21" and "021" both become "021", and mid(1, 2) then
// gives "21". A wallet that is not made of digits is passed to RecusaValor.
QString TKvBancoUnicredRS::ChaveCarteira(const TKvTitulo& Titulo) const {
  const QString c = Titulo.Carteira().trimmed();
  if (!SoTemDigitos(c)) RecusaValor(Titulo, QStringLiteral("a carteira"), c);
  return PreencheEsquerda(SemZerosEsquerda(c), 3).mid(1, 2);
}

// Builds the digits over which the check digit is calculated: two of the wallet and ten of the own
// number. Wallet 21 with number 12345 gives "210000012345". A derived class that calculates over
// other digits replaces this method.
QString TKvBancoUnicredRS::MontarCampoCalculoNossoNumero(const TKvTitulo& Titulo) {
  return ChaveCarteira(Titulo) + PreencheEsquerda(Titulo.NossoNumero(), TamanhoMaximoNossoNum);
}

// Reads the remainder and the digit that the last calculation left in KvCalcDigito, so it has
// meaning only right after that calculation. A remainder of 1 is a special case and gives "0",
// whatever DigitoFinal holds.
QString TKvBancoUnicredRS::ConverterDigitoNossoNumero() {
  return KvCalcDigito.RestoDigito() == 1 ? QStringLiteral("0") : QString::number(KvCalcDigito.DigitoFinal());
}

// The bank's free field of the barcode, 25 positions: agency 4, account with its digit 10, own
// number 10, check digit 1. The order and the widths are fixed, since a reader splits the field by
// position.
QString TKvBancoUnicredRS::MontarCampoLivre(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const QString nossoNumero = PreencheEsquerda(Titulo.NossoNumero(), 10);
  // Account and digit are joined first and then cut to the last ten characters, so that the digit
  // stays at the end: account 1234567 with digit 8 becomes "0012345678". A longer account loses
  // characters on the left.
  return PreencheEsquerda(SoDigitos(c.Agencia()), 4).left(4) + PreencheEsquerda(QString(c.Conta() + c.ContaDigito).right(10), 10) +
         nossoNumero + CalcularDigitoVerificador(Titulo);
}

// The interest code of position 118 in segment P. Every kind other than the three named ones, a
// title without interest included, falls to 5.
QString TKvBancoUnicredRS::DefineCodigoMoraJuros(const TKvTitulo& Titulo) {
  switch (Titulo.CodigoJuros) {
    case cjValorDia: return QStringLiteral("1");
    case cjTaxaMensal: return QStringLiteral("2");
    case cjTaxaDiaria: return QStringLiteral("4");
    default: return QStringLiteral("5");
  }
}

// The bank gets 0 for no discount and 1 for every other kind, so the different kinds of discount
// are not told apart in segment P.
QString TKvBancoUnicredRS::DefineCodigoDesconto(const TKvTitulo& Titulo) {
  return Titulo.CodigoDesconto == cdSemDesconto ? QStringLiteral("0") : QStringLiteral("1");
}

// The fine code of position 66 in segment R. MultaSegmentoR decides by this same code how the
// amount is calculated, so a new code here needs a branch there, or its amount is zero.
QString TKvBancoUnicredRS::DefineCodigoMulta(const TKvTitulo& Titulo) {
  switch (Titulo.CodigoMulta) {
    case cmValorFixo: return QStringLiteral("1");
    case cmPercentual: return QStringLiteral("2");
    default: return QStringLiteral("3");
  }
}

// Matches the account field of segment P, positions 24 to 35, which is wider than the seven digits
// in TamanhoConta.
int TKvBancoUnicredRS::DefineTamanhoContaRemessa() { return 12; }

QString TKvBancoUnicredRS::DefineCodigoBeneficiarioHeader() { return Cedente().CodigoCedente; }

TKvTipoOcorrencia TKvBancoUnicredRS::CodOcorrenciaToTipo(int Codigo) {
  for (const auto& o : kOcorrenciasUnicred)
    if (o.codigo == Codigo) return o.tipo;
  // An unknown code does not stop the reading of a return; it gets this kind instead.
  return toRetornoTipo206;
}

// Goes from kind to a two-digit code, so toRetornoLiquidacaoNormal gives "06". A kind that the
// table lacks is answered with "02".
QString TKvBancoUnicredRS::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  for (const auto& o : kOcorrenciasUnicred)
    if (o.tipo == Tipo) return InteiroComZeros(o.codigo, 2);
  return QStringLiteral("02");
}

// Looks the text up by code and not by kind, so the fallback of TipoOcorrenciaToCod applies here
// too: a kind outside the table gets the text of code 02. The empty result is left for a derived
// class whose TipoOcorrenciaToCod returns a code that this table does not have.
QString TKvBancoUnicredRS::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  const int codigo = TipoOcorrenciaToCod(Tipo).toInt();
  for (const auto& o : kOcorrenciasUnicred)
    if (o.codigo == codigo) return QString::fromUtf16(o.descricao);
  return QString();
}

QString TKvBancoUnicredRS::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  // The parameter is generic because the two tables are arrays of different lengths, and a
  // reference to the array keeps its length for the loop. A pair of kind and code without a row
  // gets the text of MotivoSemDescricao.
  auto procura = [&](const auto& tabela) -> QString {
    for (const MotivoUnicred& m : tabela)
      if (m.tipo == Tipo && m.codigo == Codigo) return QString::fromUtf16(m.texto);
    return MotivoSemDescricao(Codigo);
  };
  // The table follows the layout set on the slip component, not anything in the return itself, so
  // LayoutRemessa has to match the file being read before reasons are asked for. A layout other
  // than c240 takes the CNAB 400 table.
  return Boleto().LayoutRemessa == c240 ? procura(kMotivos240Unicred) : procura(kMotivos400Unicred);
}

// One table serves both layouts here. Code 1 has no row and, like an unknown code, means
// toRemessaRegistrar.
TKvTipoOcorrencia TKvBancoUnicredRS::CodOcorrenciaToTipoRemessa(int Codigo) {
  for (const auto& r : kCodigosRemessaUnicred)
    if (r.codigo == Codigo) return r.tipo;
  return toRemessaRegistrar;
}

// Picks the column by the current LayoutRemessa, so the same kind can give different codes:
// toRemessaTipo17 is "22" in CNAB 240 and "01" in CNAB 400. A kind without a row is sent as "01",
// which CodOcorrenciaToTipoRemessa reads back as toRemessaRegistrar.
QString TKvBancoUnicredRS::TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) {
  for (const auto& r : kRemessaUnicred)
    if (r.tipo == Tipo) return QString::fromLatin1(Boleto().LayoutRemessa == c240 ? r.c240 : r.c400);
  return QStringLiteral("01");
}

// The own number as people read it: wallet 21 and number 12345 give "21/0000012345-" followed by
// the check digit.
QString TKvBancoUnicredRS::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return ChaveCarteira(Titulo) + u'/' + PreencheEsquerda(Titulo.NossoNumero(), TamanhoMaximoNossoNum) + u'-' +
         CalcularDigitoVerificador(Titulo);
}

// Keeps a negative amount out of the record by turning it into zero. Derived classes replace this
// method to calculate the interest by their own rule.
Currency TKvBancoUnicredRS::JurosSegmentoP(const TKvTitulo& Titulo) {
  return Titulo.ValorMoraJuros > 0 ? Titulo.ValorMoraJuros : Currency();
}

// Segment P compares the result with "3" to decide whether the days are written, so a replacement
// has to return exactly "3" when there is no protest.
QString TKvBancoUnicredRS::ProtestoSegmentoP(const TKvTitulo& Titulo) {
  // No protest (no days) is code 3, "não protestar", with 00 days.
  return Titulo.DiasDeProtesto > 0 ? TipoDiasProtestoToCodigo(Titulo) : QStringLiteral("3");
}

// Returns the fine in hundredths for the 15 positions of segment R. Code 1 is an amount taken from
// the title: 2% of 150,00 is 3,00, written as 300. Code 2 is the rate itself, obtained as the
// percentage of 100: 2% gives 200, read as 2,00. Any other code gives zero.
qint64 TKvBancoUnicredRS::MultaSegmentoR(const TKvTitulo& Titulo, const QString& CodigoMulta) {
  if (CodigoMulta == u"1") return CentavosDoPercentual(Titulo.ValorDocumento(), Titulo.PercentualMulta);
  if (CodigoMulta == u"2") return CentavosDoPercentual(Currency(100), Titulo.PercentualMulta);
  return 0;
}

// Writes the CNAB 400 detail of one title and then, if there is one, its message record. The
// fields up to position 218 are filled here and PagadorDetalhe400 fills the rest and appends the
// line.
void TKvBancoUnicredRS::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  QString nossoNumero, digito;
  DefineNossoNumeroEDigito(nossoNumero, digito, Titulo);
  const QString carteira = Titulo.Carteira().trimmed();
  if (!SoTemDigitos(carteira)) RecusaValor(Titulo, QStringLiteral("a carteira"), carteira);
  // Agency and account lose their leading zeros before their lengths are checked, so that
  // "0001234567" counts as seven digits and is accepted. The fill with zeros comes after that.
  const QString agencia = SemZerosEsquerda(SoDigitos(c.Agencia()));
  const QString conta = SemZerosEsquerda(SoDigitos(c.Conta()));
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // The account is the 7-digit account in both of its fields: a longer one is refused.
  if (conta.size() > 7 && conta != u"0") {
    r.Recusa(8, 19, QStringLiteral("a conta"), QStringLiteral("não cabe em 7 dígitos: %1").arg(conta));
  }
  // These fixed widths make up the 13 digits of positions 25 to 37: agency 123, account 12345 and
  // digit 6 become "00123", "0012345" and "6", together "0012300123456". Without the fill the
  // parts would run together at the wrong places.
  const QString agencia5 = PreencheEsquerda(agencia, 5);
  const QString conta7 = PreencheEsquerda(conta, 7);
  if (agencia.size() > 5) r.Recusa(2, 6, QStringLiteral("a agência"), QStringLiteral("não cabe em 5 posições: %1").arg(agencia));
  // The own number goes out twice: with its digit in one field at 68 to 82, and split into number
  // and digit at 193 to 203. Both come from the same DefineNossoNumeroEDigito call, so they agree.
  // The wallet is written whole here, not in the two digits of ChaveCarteira.
  r.L(1, 1, QStringLiteral("1"))
      .N(2, 6, agencia, QStringLiteral("a agência"))
      .Digito(7, c.AgenciaDigito, QStringLiteral("o dígito da agência"))
      .N(8, 19, conta7, QStringLiteral("a conta"))
      .Digito(20, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .L(21, 21, QStringLiteral("0"))
      .N(22, 24, carteira, QStringLiteral("a carteira"))
      .N(25, 37, agencia5 + conta7 + c.ContaDigito.trimmed(), QStringLiteral("agência, conta e dígito"))
      .A(38, 62, Titulo.SeuNumero)
      .N(63, 65, Numero, QStringLiteral("o número do banco"))
      .L(66, 67, QStringLiteral("00"))
      .N(68, 82, nossoNumero + digito, QStringLiteral("o nosso número"))
      .Valor(83, 92, Titulo.ValorDescontoAntDia, QStringLiteral("o desconto por dia"))
      .L(93, 93, QStringLiteral("0"))
      .Brancos(94, 105)
      .L(106, 106, QStringLiteral("0"))
      .Brancos(107, 108)
      .N(109, 110, TipoOcorrenciaToCodRemessa(Titulo.OcorrenciaOriginal.Tipo), QStringLiteral("a ocorrência"))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .Zeros(140, 150)
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .N(157, 160, DefineInstrucoes400(Titulo), QStringLiteral("as instruções"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, Titulo.DataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .N(193, 202, nossoNumero, QStringLiteral("o nosso número"))
      .N(203, 203, digito, QStringLiteral("o dígito do nosso número"))
      .L(204, 205, QStringLiteral("00"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"));
  // The detail must be in Remessa before the message is built. After a header alone the detail
  // becomes record 2, and the message method is then given a size of 2, which already counts the
  // detail. In the other order the count would be one short.
  PagadorDetalhe400(r, Titulo, Remessa);
  const QString mensagem = GerarRegistroMensagem400(Titulo, int(Remessa.size()));
  if (!mensagem.isEmpty()) Remessa.append(MaiusculasAZ(mensagem));
}

// Completes a detail whose first 218 positions are already filled, and appends it. The record
// number is the size of Remessa before the append plus one, so nothing may be added to the list
// between the two steps.
void TKvBancoUnicredRS::PagadorDetalhe400(TRegistroCnab& r, const TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvSacado& s = Titulo.Sacado;
  r.N(219, 220, TipoSacadoToCodigo(Titulo), QStringLiteral("o tipo do pagador"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, s.Logradouro + u' ' + s.Numero)
      .A(315, 326, s.Bairro)
      .A(327, 334, s.CEP)
      .A(335, 354, s.Cidade)
      .A(355, 356, s.UF)
      .Brancos(357, 394)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  // The capitals are applied to the finished record, so the literals and the texts of the title go
  // through the same conversion.
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Returns the segments P and Q, and R when there is a fine, joined by line breaks with none after
// the last. The method raises QtdRegsLote by the number of segments written and does not reset it.
// Starting from 0, a title with a fine gets the numbers 1, 2 and 3 and leaves the counter at 3;
// without a fine it stays at 2.
QString TKvBancoUnicredRS::GerarRegistroTransacao240(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  const TKvSacadoAvalista& a = s.SacadoAvalista;
  // Determined once, so that all segments of the title carry the same movement code.
  const QString movimento = TipoOcorrenciaToCodRemessa(Titulo.OcorrenciaOriginal.Tipo);
  // Segments are numbered as they are written; a title without a fine has no R.
  auto inicio = [&](TRegistroCnab& r, QChar Segmento) {
    // The number is the counter plus one because QtdRegsLote holds the records already written. It
    // is read when the lambda runs, so the counter must be raised between two calls, or two
    // segments get the same number.
    r.N(1, 3, Numero, QStringLiteral("o número do banco"))
        .L(4, 7, QStringLiteral("0001"))
        .L(8, 8, QStringLiteral("3"))
        .N(9, 13, QtdRegsLote + 1, QStringLiteral("o número do registro"))
        .L(14, 14, QString(Segmento))
        .Brancos(15, 15)
        .N(16, 17, movimento, QStringLiteral("o código de movimento"));
  };
  QString nossoNumero, digito;
  DefineNossoNumeroEDigito(nossoNumero, digito, Titulo);
  const QString chave = ChaveCarteira(Titulo);
  const QString protesto = ProtestoSegmentoP(Titulo);
  // The discount date needs both an amount and a date; otherwise eight zeros are written and
  // DefineDataDesconto is not called. The amount field has its own test and does not depend on the
  // date.
  const bool comDesconto = Titulo.ValorDesconto > 0 && Titulo.DataDesconto > 0;

  TRegistroCnab p = Registro(240, kNomeSegmentoUnicred[0], &Titulo);
  inicio(p, u'P');
  // The own number field takes ten digits and the check digit, 11 in all; a shorter text is filled
  // with zeros on the right, so it stays aligned to the left. With protest code 3 the days are
  // forced to 0, whatever the title holds in DiasDeProtesto.
  p.N(18, 22, c.Agencia(), QStringLiteral("a agência"))
      .Digito(23, c.AgenciaDigito, QStringLiteral("o dígito da agência"))
      .N(24, 35, c.Conta(), QStringLiteral("a conta"))
      .N(36, 36, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .L(37, 37, QStringLiteral("0"))
      .A(38, 48, PreencheDireita(nossoNumero + digito, 11, QLatin1Char('0')))
      .Brancos(49, 56)
      .N(57, 58, chave, QStringLiteral("a carteira"))
      .Brancos(59, 62)
      .A(63, 77, Titulo.NumeroDocumento)
      .Data(78, 85, Titulo.Vencimento(), QStringLiteral("ddmmyyyy"))
      .Valor(86, 100, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .Brancos(101, 106)
      .L(107, 107, QStringLiteral("N"))
      .Brancos(108, 108)
      .A(109, 109, AceiteToCodigo(Titulo))
      .Data(110, 117, Titulo.DataDocumento, QStringLiteral("ddmmyyyy"))
      .N(118, 118, DefineCodigoMoraJuros(Titulo), QStringLiteral("o código de juros"))
      .Brancos(119, 126)
      .Valor(127, 141, JurosSegmentoP(Titulo), QStringLiteral("os juros"))
      .N(142, 142, DefineCodigoDesconto(Titulo), QStringLiteral("o código de desconto"))
      .L(143, 150, comDesconto ? DefineDataDesconto(Titulo, QStringLiteral("ddmmyyyy")) : QStringLiteral("00000000"))
      .Valor(151, 165, Titulo.ValorDesconto > 0 ? Titulo.ValorDesconto : Currency(), QStringLiteral("o desconto"))
      .Brancos(166, 180)
      .Valor(181, 195, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .A(196, 220, Titulo.SeuNumero)
      .N(221, 221, protesto, QStringLiteral("o código de protesto"))
      .N(222, 223, protesto == u"3" ? 0 : Titulo.DiasDeProtesto, QStringLiteral("os dias de protesto"))
      .Brancos(224, 227)
      .L(228, 229, QStringLiteral("09"))
      .Zeros(230, 239)
      .Brancos(240, 240);
  QString texto = p.Texto();

  // The payer's kind and document: a CPF of 11 digits or a CNPJ of 14. Anything
  // else would go out as a registered slip without a payer the bank can name.
  const QString documentoPagador = SoDigitos(s.CNPJCPF);
  // A company as guarantor is type 2 even without a document. For any other kind the document
  // decides: with digits in it the type is 1, without them it is 0, meaning that there is no
  // guarantor.
  const QString tipoAvalista = a.Pessoa == pJuridica ? QStringLiteral("2")
                               : !SoDigitos(a.CNPJCPF).isEmpty() ? QStringLiteral("1")
                                                                 : QStringLiteral("0");
  TRegistroCnab q = Registro(240, kNomeSegmentoUnicred[1], &Titulo);
  // inicio() numbers by the records already counted: P is counted first.
  ++QtdRegsLote;
  inicio(q, u'Q');
  // Kind and length have to agree, so a person with 14 digits is refused just like a company with
  // 11. The length is taken after the punctuation is removed, and the refusal quotes the document
  // as it was entered.
  if (!((s.Pessoa == pFisica && documentoPagador.size() == 11) ||
        (s.Pessoa == pJuridica && documentoPagador.size() == 14)))
    q.Recusa(18, 33, QStringLiteral("o CNPJ/CPF do pagador"),
             QStringLiteral("não é um CPF (11 dígitos) nem um CNPJ (14 dígitos): \"%1\"").arg(s.CNPJCPF.trimmed()));
  q.N(18, 18, s.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1"), QStringLiteral("o tipo do pagador"))
      .N(19, 33, documentoPagador, QStringLiteral("o CNPJ/CPF do pagador"))
      .A(34, 73, s.NomeSacado)
      .A(74, 113, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento)
      .A(114, 128, s.Bairro)
      .N(129, 136, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .A(137, 151, s.Cidade)
      .A(152, 153, s.UF)
      .N(154, 154, tipoAvalista, QStringLiteral("o tipo do avalista"))
      .N(155, 169, SoDigitos(a.CNPJCPF), QStringLiteral("o CNPJ/CPF do avalista"))
      .A(170, 209, a.NomeAvalista)
      .Brancos(210, 240);
  // The break goes before the segment, which keeps the text from ending in an empty line.
  texto += QStringLiteral("\r\n") + q.Texto();
  ++QtdRegsLote;

  // The percentage alone decides whether R is written, also for a fine of the fixed amount kind,
  // because MultaSegmentoR derives that amount from the percentage.
  if (Titulo.PercentualMulta > 0) {
    const QString codigoMulta = DefineCodigoMulta(Titulo);
    // The code is passed on and not determined again, so that position 66 and the amount at 75 to
    // 89 speak of the same kind of fine.
    const qint64 valorMulta = MultaSegmentoR(Titulo, codigoMulta);
    TRegistroCnab r = Registro(240, kNomeSegmentoUnicred[2], &Titulo);
    inicio(r, u'R');
    r.Brancos(18, 65)
        .N(66, 66, codigoMulta, QStringLiteral("o código da multa"))
        .Brancos(67, 74)
        .Centavos(75, 89, valorMulta, QStringLiteral("a multa"))
        .Brancos(90, 240);
    texto += QStringLiteral("\r\n") + r.Texto();
    // Counts R as well, so that the next title's segment P continues the numbering without a gap
    // or a repeat.
    ++QtdRegsLote;
  }
  return texto;
}

}  // namespace kvboleto
