/*
 * Writes and reads the CNAB 400 files of bank 237 with 133 as correspondent, and serves as base
 * for a class that puts another number and name in the same fields. In a remittance the header
 * must be the first line appended, because each later record takes its number from the size of the
 * list. NossoNumeroRegistro gives the detail and the message record the same own number and digit.
 * LerRetorno400 checks the file against the beneficiary, then rebuilds the title list, turning
 * codes into kinds through TKvUniprime and reasons into texts through the groups below.
 */
#include "finance/boleto/banks/KvBancoCresolSCRS.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "platform/KvSysUtils.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "finance/boleto/banks/KvUniprime.h"

namespace kvboleto {

namespace {

// The codes the detail writes for a slip's kind; another kind registers ("01").
const cnab::CodigoTipo kMovimentoCresol[] = {
    {2, toRemessaBaixar},
    {3, toRemessaTipo27},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaTipo17},
    {8, oc14::toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {10, toRemessaSustarProtestoBaixarTitulo},
    {11, toRemessaSustarProtestoManterCarteira},
    {20, toRemessaTipo38},
    {23, toRemessaTipo20},
    {24, toRemessaTipo21},
    {31, oc14::toRemessaAlterarOutrosDados},
};

// The lookup trims the title's kind first, so "DM " still finds "02". For a kind outside the list
// the lookup gives null and the detail asks cnab::EspecieNoCampo for the two characters instead.
const cnab::EspecieCodigo kEspeciesCresol400[] = {
    {"CH", "01"}, {"DM", "02"}, {"DS", "04"}, {"DR", "06"},  {"LC", "07"}, {"NP", "12"}, {"RC", "17"}, {"ND", "19"},
    {"WR", "26"}, {"DE", "27"}, {"DAM", "28"}, {"DU", "29"}, {"EC", "30"}, {"OU", "99"}};

// The reason texts, in groups of kinds; a group's reasons are keyed as the bank writes
// them ("07", "A4", "116").
struct MotivoCresol {
  // Keys of digits are compared by value and the others as text, so "07" also answers to 7 while
  // "A4" must match exactly.
  const char16_t* chave;
  const char16_t* texto;
};
// One set of reasons shared by several kinds of occurrence. The search stops at the first group
// that lists the kind, so a kind belongs in one group only: a second entry further down would not
// be reached.
struct GrupoCresol {
  std::vector<TKvTipoOcorrencia> tipos;
  std::vector<MotivoCresol> motivos;
  bool naoIdentificados;  // the default text's suffix
};

// Six kinds share this list, so a text changed here changes for each of them. gruposCresol copies
// it on its first call, which therefore must not come before this vector has been constructed at
// program start.
const std::vector<MotivoCresol> kMotivosEntradaCresol = {
    {u"00", u"00-Ocorrência aceita, entrada confirmada"},
    {u"01", u"01-Código do Banco Inválido"},
    {u"02", u"02-Código do Registro Detalhe Inválido"},
    {u"03", u"03-Código do Segmento Inválido"},
    {u"04", u"04-Código de Movimento Não Permitido para Carteira"},
    {u"05", u"05-Código de Movimento Inválido"},
    {u"06", u"06-Tipo/Número de Inscrição do Cedente Inválidos"},
    {u"07", u"07-Agência/Conta/DV Inválido"},
    {u"08", u"08-Nosso Número Inválido"},
    {u"09", u"09-Nosso Número Duplicado"},
    {u"10", u"10-Carteira Inválida"},
    {u"11", u"11-Forma de Cadastramento do Título Inválido"},
    {u"12", u"12-Tipo de Documento Inválido"},
    {u"13", u"13-Identificação de Emissão do Bloqueto Inválida"},
    {u"14", u"14-Identificação da Distribuição do Bloqueto Inválida"},
    {u"15", u"15-Características da Cobrança Incompatíveis"},
    {u"16", u"16-Data de Vencimento Inválida"},
    {u"17", u"17-Data de Vencimento Anterior a Data de Emissão"},
    {u"18", u"18-Vencimento Fora do Prazo de Operação"},
    {u"19", u"19-Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"},
    {u"20", u"20-Valor do Título Inválido"},
    {u"21", u"21-Espécie do Título Inválida"},
    {u"22", u"22-Espécie do Título Não Permitida para a Carteira"},
    {u"23", u"23-Aceite Inválido"},
    {u"24", u"24-Data de Emissão Inválida"},
    {u"25", u"25-Data da Emissão Posterior a Data de Entrada"},
    {u"26", u"26-Código de Juros de Mora Inválido"},
    {u"27", u"27-Valor/Taxa de Juros de Mora Inválido"},
    {u"28", u"28-Código do Desconto Inválido"},
    {u"29", u"29-Valor do Desconto Maior ou Igual ao Valor do Título"},
    {u"30", u"30-Desconto a Conceder Não Confere"},
    {u"31", u"31-Concessão de Desconto - Já Existe Desconto Anterior"},
    {u"32", u"32-Valor do IOF Inválido"},
    {u"33", u"33-Valor do Abatimento Inválido"},
    {u"34", u"34-Valor do Abatimento Maior ou Igual ao Valor do Título"},
    {u"35", u"35-Valor a Conceder Não Confere"},
    {u"36", u"36-Concessão de Abatimento - Já Existe Abatimento Anterior"},
    {u"37", u"37-Código para Protesto Inválido"},
    {u"38", u"38-Prazo para Protesto Inválido"},
    {u"39", u"39-Pedido de Protesto Não Permitido para o Título"},
    {u"40", u"40-Título com Ordem de Protesto Emitida"},
    {u"41", u"41-Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"},
    {u"42", u"42-Código para Baixa/Devolução Inválido"},
    {u"43", u"43-Prazo para Baixa/Devolução Inválida"},
    {u"44", u"44-Código da Moeda Inválido"},
    {u"45", u"45-Nome do Sacado Não Informado"},
    {u"46", u"46-Tipo/Número de Inscrição do Sacado Inválido"},
    {u"47", u"47-Endereço do Sacado Não Informado"},
    {u"48", u"48-CEP Inválido"},
    {u"49", u"49-CEP Sem Praça de Cobrança (Não Localizado)"},
    {u"50", u"50-CEP Referente a um Banco Correspondente"},
    {u"51", u"51-CEP imcompatível com a Unidade da Federação"},
    {u"52", u"52-Registro de Título já liquidado Cart. 17"},
    {u"53", u"53-Tipo/Número de Inscrição do Sacador/Avalista Inválidos"},
    {u"54", u"54-Sacador/Avalista Não Informado"},
    {u"55", u"55-Nosso Número no Banco Correspondente Não Informado"},
    {u"56", u"56-Código do Banco Correspondente Não Informado"},
    {u"57", u"57-Código da Multa Inválido"},
    {u"58", u"58-Data da Multa Inválida"},
    {u"59", u"59-Valor/Percentual da Multa Inválido"},
    {u"60", u"60-Movimento para Título Não Cadastrado"},
    {u"61", u"61-Alteração da Agência Cobradora/DV Inválida"},
    {u"62", u"62-Tipo de Impressão Inválido"},
    {u"63", u"63-Entrada para Título já Cadastrado"},
    {u"64", u"64-Número da Linha Inválido"},
    {u"65", u"65-Código do Banco para Débito Inválido"},
    {u"66", u"66-Agência/Conta/DV para Débito Inválido"},
    {u"67", u"67-Dados para Débito incompatível com a Identificação da Emissão do Bloqueto"},
    {u"68", u"68-Débito Automático Agendado"},
    {u"69", u"69-Débito Não Agendado - Erro nos Dados da Remessa"},
    {u"70", u"70-Débito Não Agendado - Sacado Não Consta do Cadastro de Autorizante"},
    {u"71", u"71-Débito Não Agendado - Cedente Não Autorizado pelo Sacado"},
    {u"72", u"72-Débito Não Agendado - Cedente Não Participa da Modalidade Débito Automático"},
    {u"73", u"73-Débito Não Agendado - Código de Moeda Diferente de Reao (R$)"},
    {u"74", u"74-Débito Não Agendado - Data Vencimento Inválida"},
    {u"75", u"75-Débito Não Agendado, Conforme seu Pedido, Título Não Registrado"},
    {u"76", u"76-Débito Não Agendado, Tipo/Num. Inscrição do Debitado, Inválido"},
    {u"77", u"77-Transferência para Desconto Não Permitida para a Cateira do Título"},
    {u"78", u"78-Data Inferior ou Igual ao Vencimento para Débito Automático"},
    {u"79", u"79-Data Juros de Mora Inválido"},
    {u"80", u"80-Data do Desconto Inválida"},
    {u"81", u"81-Tentativas de Débito Esgotadas - Baixado"},
    {u"82", u"82-Tentativas de Débito Esgotadas - Pendente"},
    {u"83", u"83-Limite Excedido"},
    {u"84", u"84-Número Autorização Inexistente"},
    {u"85", u"85-Título com Pagamento Vinculado"},
    {u"86", u"86-Seu Número Inválido"},
    {u"87", u"87-e-mail/SMS enviado"},
    {u"88", u"88-e-mail Lido"},
    {u"89", u"89-e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"},
    {u"90", u"90-e-mail devolvido - caixa postal cheia"},
    {u"91", u"91-e-mail/número do celular do sacado não informado"},
    {u"92", u"92-Sacado optante por Bloqueto Eletrônico - e-mail não enviado"},
    {u"93", u"93-Código para emissão de bloqueto não permite envio de e-mail"},
    {u"94", u"94-Código da Carteira inválido para envio e-mail"},
    {u"95", u"95-Contrato não permite o envio de e-mail"},
    {u"96", u"96-Número de contrato inválido"},
    {u"97", u"97-Rejeição da alteração do prazo limite de recebimento"},
    {u"98", u"98-Rejeição de dispensa de prazo limite de recebimento"},
    {u"99", u"99-Rejeição da alteração do número do título dado pelo cedente"},
    {u"A1", u"A1-Rejeição da alteração do número controle do participante"},
    {u"A2", u"A2-Rejeição da alteração dos dados do sacado"},
    {u"A3", u"A3-Rejeição da alteração dos dados do sacador/avalista"},
    {u"A4", u"A4-Sacado DDA"},
    {u"A5", u"A5-Registro Rejeitado - Título já Liquidado"},
    {u"A6", u"A6-Código do Convenente Inválido ou Encerrado"},
    {u"A7", u"A7-Título se já encontra na situação Pretendida"},
    {u"A8", u"A8-Valor do Abatimento inválido para cancelamento"},
    {u"A9", u"A9-Não autoriza pagamento parcial"},
    {u"B1", u"B1-Autoriza recebimento parcial"},
};

// The groups are built once, on the first call, and handed out by reference, so a lookup copies no
// texts. The same reason code means different things by group: "01" is an invalid bank code for an
// entry, a settlement by balance for a payment and a statement fee for a charge.
const std::vector<GrupoCresol>& gruposCresol() {
  static const std::vector<GrupoCresol> grupos = {
    {{toRetornoAbatimentoCancelado}, {{u"00", u"00-Ocorrência aceita, abatimento cancelado"}}, false},
    {{toRetornoAbatimentoConcedido}, {{u"00", u"00-Ocorrência aceita, abatimento concedido"}}, false},
    {{oc14::toRetornoAlteracaoOutrosDadosRejeitada, toRetornoAlteracaoOutrosDadosRejeitados, toRetornoComandoRecusado,
      toRetornoInstrucaoRejeitada, toRetornoEntradaConfirmada, toRetornoEntradaRejeitada},
     kMotivosEntradaCresol,
     false},
    {{toRetornoBaixadoConformeInstrucoesAgencia},
     {{u"00", u"00-Baixado conforme instrucoes na agencia"},
      {u"14", u"14-Titulo protestado"},
      {u"15", u"15-Titulo excluido"},
      {u"16", u"16-Titulo baixado pelo banco por decurso de prazo"},
      {u"20", u"20-Titulo baixado e transferido para desconto"}},
     false},
    {{toRetornoBaixadoAutomaticamenteArquivo, toRetornoLiquidacaoNormal, toRetornoLiquidacaoAposBaixaTituloNaoRegistrado},
     {{u"00", u"00-Ocorrência aceita, liquidação normal"},
      {u"01", u"01-Por Saldo"},
      {u"02", u"02-Por Conta"},
      {u"03", u"03-Liquidação no Guichê de Caixa em Dinheiro"},
      {u"04", u"04-Compensação Eletrônica"},
      {u"05", u"05-Compensação Convencional"},
      {u"06", u"06-Por Meio Eletrônico"},
      {u"07", u"07-Após Feriado Local"},
      {u"08", u"08-Em Cartório"},
      {u"09", u"09-Comandada Banco"},
      {u"10", u"10-Comandada Cliente Arquivo"},
      {u"11", u"11-Comandada Cliente On-line"},
      {u"12", u"12-Decurso Prazo - Cliente"},
      {u"13", u"13-Decurso Prazo - Banco"},
      {u"14", u"14-Protestado"},
      {u"15", u"15-Título Excluído"},
      {u"30", u"30-Liquidação no Guichê de Caixa em Cheque"},
      {u"31", u"31-Liquidação em banco correspondente"},
      {u"32", u"32-Liquidação Terminal de Auto-Atendimento"},
      {u"33", u"33-Liquidação na Internet (Home banking)"},
      {u"34", u"34-Liqudado Office Banking"},
      {u"35", u"35-Liquidado Correspondente em Dinheiro"},
      {u"36", u"36-Liquidado Correspondente em Cheque"},
      {u"37", u"37-Liquidado por meio de Central de Atendimento (Telefone)"}},
     false},
    {{toRetornoBaixaRejeitada},
     {{u"00", u"00-Ocorrência aceita, baixa rejeitada"},
      {u"04", u"04-Codigo de ocorrencia nao permitido para a carteira"},
      {u"07", u"07-Agencia\\Conta\\Digito invalidos"},
      {u"08", u"08-Nosso numero invalido"},
      {u"10", u"10-Carteira invalida"},
      {u"15", u"15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
      {u"40", u"40-Titulo com ordem de protesto emitido"},
      {u"42", u"42-Codigo para baixa/devolucao via Telebradesco invalido"},
      {u"60", u"60-Movimento para titulo nao cadastrado"},
      {u"77", u"70-Transferencia para desconto nao permitido para a carteira"},
      {u"85", u"85-Titulo com pagamento vinculado"}},
     false},
    {{toRetornoDebitoTarifasCustas},
     {{u"01", u"01-Tarifa de Extrato de Posição"},
      {u"02", u"02-Tarifa de Manutenção de Título Vencido"},
      {u"03", u"03-Tarifa de Sustação"},
      {u"04", u"04-Tarifa de Protesto"},
      {u"05", u"05-Tarifa de Outras Instruções"},
      {u"06", u"06-Tarifa de Outras Ocorrências"},
      {u"07", u"07-Tarifa de Envio de Duplicata ao Sacado"},
      {u"08", u"08-Custas de Protesto"},
      {u"09", u"09-Custas de Sustação de Protesto"},
      {u"10", u"10-Custas de Cartório Distribuidor"},
      {u"11", u"11-Custas de Edital"},
      {u"12", u"12-Tarifa Sobre Devolução de Título Vencido"},
      {u"13", u"13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
      {u"14", u"14-Tarifa Sobre Reapresentação Automática"},
      {u"15", u"15-Tarifa Sobre Rateio de Crédito"},
      {u"16", u"16-Tarifa Sobre Informações Via Fax"},
      {u"17", u"17-Tarifa Sobre Prorrogação de Vencimento"},
      {u"18", u"18-Tarifa Sobre Alteração de Abatimento/Desconto"},
      {u"19", u"19-Tarifa Sobre Arquivo mensal (Em Ser)"},
      {u"20", u"20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"}},
     false},
    {{toRetornoDesagendamentoDebitoAutomatico},
     {{u"81", u"81-Tentativas esgotadas, baixado"},
      {u"82", u"82-Tentativas esgotadas, pendente"},
      {u"83", u"83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
      {u"84", u"84-Cancelado pelo sacado e baixado, conforme negociação"}},
     false},
    {{toRetornoRemessaCartorio},
     {{u"G2", u"G2-Título aceito: sem a assinatura do sacado"},
      {u"G3", u"G3-Título aceito: rasurado ou rasgado"},
      {u"G4", u"G4-Título aceito: falta título(agência cedente deverá enviá-lo)"},
      {u"G6", u"G6-Título aceito: sem endosso ou cedente irregular"},
      {u"G7", u"G7-Título aceito: valor por extenso diferente do valor numérico"}},
     false},
    {{toRetornoEntradaRejeitadaCepIrregular}, {{u"48", u"48-CEP irregular"}}, false},
    {{toRetornoLiquidacaoCartorio}, {{u"00", u"00-Ocorrência aceita, liquidação em cartório"}}, false},
    {{toRetornoOcorrenciasPagador},
     {{u"78", u"78-Sacado alega que faturamento e indevido"},
      {u"M2", u"M2-Não reconhecimento da dívida pelo sacado"},
      {u"116", u"116-Sacado aceita/reconhece o faturamento"}},
     false},
    {{toRetornoConfirmacaoRecebimentoInstrucaoProtesto}, {{u"A", u"A-Aceito"}, {u"D", u"D-Desprezado"}}, false},
    {{toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
     {{u"00", u"00-Ocorrência aceita, sustação de protesto"}},
     false},
    {{toRetornoVencimentoAlterado}, {{u"00", u"00-Ocorrência aceita, vencimento alterado"}}, false},
    {{toRetornoEntradaNegativacaoRejeitada, toRetornoExclusaoNegativacaoRejeitada},
     {{u"S1", u"S1 – Rejeitado pela empresa de negativação parceira."}},
     true},
    {{toRetornoExclusaoNegativacaoOutrosMotivos},
     {{u"N1", u"N1-Decurso de Prazo"},
      {u"N2", u"N2-Determinação Judicial"},
      {u"N3", u"N3-Solicitação de Empresa Conveniada"},
      {u"N4", u"N4-Devolução de Comunicado pelos Correios"},
      {u"N5", u"N5-Diversos"}},
     false},
    {{toRetornoOcorrenciaInformacionalOutrosMotivos},
     {{u"N4", u"N4-Devolução de Comunicado pelos Correios"}, {u"N5", u"N5-Diversos"}},
     false},
  };
  return grupos;
}

// The number of a whole-number text; false for a text with letters.
bool numeroCresol(const QString& Texto, qint64& Numero) { return LeDigitos(Texto, Numero); }

// Punctuation is dropped before the reading, so "1234-5" gives 12345. A text without digits, or
// one that LeInteiro refuses, gives 0, so callers cannot tell an empty field from a zero.
qint64 digitosCresol(const QString& Texto) {
  qint64 n = 0;
  return LeInteiro(SoDigitos(Texto), n) ? n : 0;
}

}  // namespace

// The widths are also used by LerRetorno400 to cut the beneficiary out of the first detail: the
// branch takes 5 places from 25, the account 7 from 30, and the account digit follows at 37.
// Changing one of them moves what is read there.
TKvBancoCresolSCRS::TKvBancoCresolSCRS(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 237;
  Digito = 2;
  Nome = QStringLiteral("Bradesco");
  NumeroCorrespondente = 133;
  TamanhoMaximoNossoNum = 11;
  TamanhoAgencia = 5;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
}

// The CNAB 240 remittance reaches the detail, which refuses it with the bank's message.
bool TKvBancoCresolSCRS::EscreveRemessa(TKvLayoutRemessa) const { return true; }

// The digit covers wallet and number joined as text, so the same number under another wallet has
// its own digit. For wallet "09" and number "00000000001" the input is "0900000000001".
QString TKvBancoCresolSCRS::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  return TKvUniprime::DigitoFamilia(KvCalcDigito, Titulo.Carteira() + Titulo.NossoNumero());
}

// The branch goes through a number and back to text, which drops its leading zeros and any
// punctuation: "01234" is handed on as "1234". The account is passed as the beneficiary has it.
QString TKvBancoCresolSCRS::MontarCampoLivre(const TKvTitulo& Titulo) {
  return TKvUniprime::CampoLivreFamilia(Registro(25, QStringLiteral("campo livre"), &Titulo),
                                        QString::number(digitosCresol(Cedente().Agencia())), Titulo, Cedente().Conta());
}

// Wallet "09" and number "00000000001" print as "09/00000000001-" followed by the digit.
QString TKvBancoCresolSCRS::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return Titulo.Carteira() + u'/' + Titulo.NossoNumero() + u'-' + CalcularDigitoVerificador(Titulo);
}

// The branch is reduced to its number and then filled to four digits, so "00012" prints as "0012".
// The account and both digits are printed as they are kept, and the title plays no part.
QString TKvBancoCresolSCRS::MontarCampoCodigoCedente(const TKvTitulo&) {
  const TKvCedente& c = Cedente();
  return InteiroComZeros(digitosCresol(c.Agencia()), 4) + u'-' + c.AgenciaDigito + u'/' + c.Conta() + u'-' +
         c.ContaDigito;
}

// Gives the own number and digit in the form the CNAB 400 records carry. Inside this method the
// name Digito means the output parameter and hides the bank's own digit field.
void TKvBancoCresolSCRS::NossoNumeroRegistro(const TKvTitulo& Titulo, QString& Nosso, QString& Digito) {
  // An empty number also reads as 0 here, so a slip without a number takes this branch when the
  // bank issues it. Only tbBancoEmite counts; under the other settings the number is written as
  // the title has it.
  if (Cedente().ResponEmissao == tbBancoEmite && digitosCresol(Titulo.NossoNumero()) == 0) {
    Nosso = QString(11, QLatin1Char('0'));
    Digito = QStringLiteral("0");
    return;
  }
  Nosso = Titulo.NossoNumero();
  // An empty number gets "0" directly, since a digit worked out here would be that of the wallet
  // alone.
  Digito = Titulo.NossoNumero().isEmpty() ? QStringLiteral("0") : CalcularDigitoVerificador(Titulo);
}

// Writes the fixed record number 000001, so the list must be empty when this is called; the first
// detail then finds one line and takes number 2.
void TKvBancoCresolSCRS::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  // Bank number and name come from the fields, so a derived class that changes them in its
  // constructor changes this header too. The agreement fills 20 digits from position 27, the same
  // place where LerRetorno400 looks for the company code.
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .N(27, 46, c.Convenio.trimmed(), QStringLiteral("o convênio"))
      .ADireita(47, 76, c.Nome.left(30))
      .N(77, 79, Numero, QStringLiteral("o número do banco"))
      .A(80, 94, Nome)
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 110)
      .N(111, 117, NumeroRemessa, QStringLiteral("o número da remessa"))
      .Brancos(118, 394)
      .L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Adds one detail for the title and, when it has enough message lines, a message record after it.
// Wallet, branch, account and own number are worked out once at the top, so the two records cannot
// disagree on them.
void TKvBancoCresolSCRS::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  QString nosso, digito;
  NossoNumeroRegistro(Titulo, nosso, digito);
  // A discount date before 1 January 2000 is treated as no date at all. The field has only two
  // digits for the year, so an old date could not be told from a recent one.
  const TDateTime dataDesconto = Titulo.DataDesconto < EncodeDate(2000, 1, 1) ? 0 : Titulo.DataDesconto;
  const char* especie = cnab::CodigoDaEspecie(kEspeciesCresol400, Titulo.EspecieDoc.trimmed());
  // The fine percent in hundredths, a half to the even neighbour; a fixed fine is an
  // amount: its exact share of the slip's amount, rounded as a rate is.
  const qint64 percentual = Titulo.MultaValorFixo
                                ? PercentualDoValor(Currency(Titulo.PercentualMulta), Titulo.ValorDocumento(), 100,
                                                    TArredondaPercentual::MeioPar)
                                : CentavosDoPercentual(Currency(100), Titulo.PercentualMulta);
  // Taken as numbers so that the fields can fill them with zeros to their own width: wallet "09"
  // becomes 9 and is written as 009.
  const qint64 carteira = digitosCresol(Titulo.Carteira().trimmed());
  const qint64 agencia = digitosCresol(c.Agencia()), conta = digitosCresol(c.Conta());

  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // The fine is written in hundredths of a percent: 2% goes as 0200, and a fixed fine of 5.00 on a
  // slip of 200.00 is 2.5% and goes as 0250. Position 66 tests PercentualMulta in both cases,
  // because that field holds the amount when the fine is fixed. The record number is the size of
  // the list plus one, which holds because the detail has not been appended yet.
  r.L(1, 1, QStringLiteral("1"))
      .Brancos(2, 20)
      .L(21, 21, QStringLiteral("0"))
      .N(22, 24, carteira, QStringLiteral("a carteira"))
      .N(25, 29, agencia, QStringLiteral("a agência"))
      .N(30, 36, conta, QStringLiteral("a conta"))
      .Digito(37, c.ContaDigito, QStringLiteral("o dígito da conta"))
      .A(38, 62, Titulo.SeuNumero)
      .Brancos(63, 65)
      .L(66, 66, Titulo.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0"))
      .N(67, 70, percentual, QStringLiteral("o percentual da multa"))
      .N(71, 81, nosso, QStringLiteral("o nosso número"))
      .Digito(82, digito, QStringLiteral("o dígito do nosso número"))
      .Brancos(83, 92)
      .L(93, 93, c.ResponEmissao != tbCliEmite ? QStringLiteral("1") : QStringLiteral("2"))
      .Brancos(94, 105)
      .L(106, 106, QStringLiteral("2"))
      .Brancos(107, 108)
      .L(109, 110, cnab::CodigoMovimento(kMovimentoCresol, Titulo.OcorrenciaOriginal.Tipo))
      .A(111, 120, Titulo.NumeroDocumento)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .Brancos(140, 147)
      .A(148, 149, especie ? QString::fromLatin1(especie) : cnab::EspecieNoCampo(r, 148, Titulo.EspecieDoc))
      .Brancos(150, 150)
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .Brancos(157, 160)
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, dataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Valor(193, 205, Titulo.ValorIOF, QStringLiteral("o IOF"))
      .Valor(206, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(219, 220, TipoSacadoToCodigo(Titulo))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, QStringList{s.Logradouro, s.Numero, s.Bairro, s.Cidade, s.UF}.join(u' '))
      .Brancos(315, 326)
      .N(327, 334, SoDigitos(s.CEP), QStringLiteral("o CEP do pagador"))
      .Brancos(335, 394)
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  const QString detalhe = MaiusculasAZ(r.Texto());
  QString mensagem;
  // The record needs at least two message entries. It carries the entries of index 1 to 4 in four
  // fields of 80 characters; the entry of index 0 is not part of it.
  if (Titulo.Mensagem.size() > 1) {
    // An index past the end gives an empty text instead of failing, so a title with two entries
    // fills the first field and leaves the other three blank.
    auto linha = [&](int i) { return i < Titulo.Mensagem.size() ? SemAcentos(Titulo.Mensagem.at(i)) : QString(); };
    TRegistroCnab m = Registro(400, QStringLiteral("mensagem"), &Titulo);
    // The detail that goes before this record is not in the list yet, hence the size plus two:
    // after a header alone the detail is 2 and the message 3, and the next title starts at 4.
    m.L(1, 1, QStringLiteral("2"))
        .A(2, 81, linha(1))
        .A(82, 161, linha(2))
        .A(162, 241, linha(3))
        .A(242, 321, linha(4))
        .Zeros(322, 359)
        .Brancos(360, 366)
        .N(367, 369, carteira, QStringLiteral("a carteira"))
        .N(370, 374, agencia, QStringLiteral("a agência"))
        .N(375, 381, conta, QStringLiteral("a conta"))
        .Digito(382, c.ContaDigito, QStringLiteral("o dígito da conta"))
        .N(383, 393, nosso, QStringLiteral("o nosso número"))
        .Digito(394, digito, QStringLiteral("o dígito do nosso número"))
        .N(395, 400, Remessa.size() + 2, QStringLiteral("o número do registro"));
    mensagem = MaiusculasAZ(m.Texto());
  }
  // Nothing is appended until both texts are complete, so an exception in the message record does
  // not leave a detail standing alone in the list. The order has to match the numbers already
  // written into the records.
  Remessa.append(detalhe);
  if (!mensagem.isEmpty()) Remessa.append(mensagem);
}

// EscreveRemessa accepts any layout, so a CNAB 240 remittance is stopped here, at its first slip.
// A derived class with segments of its own overrides this method.
QString TKvBancoCresolSCRS::GerarRegistroTransacao240(const TKvTitulo&) {
  throw EKvBoletoRecusa(QStringLiteral("CNAB 240 não implementado para esse Banco!"));
}

// Checks the file first and changes the titles last: the bank number, the account and the company
// code can refuse the file while the old title list is still in place. The beneficiary is
// overwritten only when LeCedenteRetorno asks for it. At least one line is needed, since the
// header is read without a size test.
void TKvBancoCresolSCRS::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  // The dates in the file have two-digit years, so the current year goes along with each date that
  // is read.
  const int ano = AnoAtual();
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // The default of -1 makes an unreadable bank field differ from the bank's number, so the file is
  // refused. The comparison uses the field Numero, which lets a derived class read its own files
  // with this method.
  if (h.Inteiro(77, 3, -1) != Numero)
    throw EKvBoletoRecusa(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
  const QString codigoEmpresa = h.Aparado(27, 20);
  const QString nome = h.Aparado(47, 30);
  // A file of the header alone has no second line: its beneficiary is read as empty.
  const TLinhaRetorno segunda(Linhas.value(1), arquivo, 2);
  // With the widths 5 and 7 these are positions 25 to 29 and 30 to 36, next to the digit at 37.
  // The remittance detail has branch, account and digit in the same places.
  const QString agencia = segunda.Aparado(25, TamanhoAgencia);
  const QString conta = segunda.Aparado(30, TamanhoConta);
  const QString digitoConta = segunda.Texto(37, 1);
  b.NumeroArquivo = int(h.Inteiro(109, 5, 0));
  b.DataArquivo = h.Data(95, 6, ano);
  b.DataCreditoLanc = h.Data(380, 6, ano);
  const qint64 inscricao = segunda.Inteiro(2, 2, 0);
  // Both cuts end at position 17: a document of 11 digits is the right-hand part of the 14 places
  // that start at 4.
  const QString documento = inscricao == 11 ? segunda.Texto(7, 11) : segunda.Texto(4, 14);
  // The first detail names the beneficiary by his branch and account, the account's
  // digit in a place of its own, beside the header's company code.
  b.NomeiaContaRetorno(agencia, conta, digitoConta);
  ValidarDadosRetorno(agencia, conta, false, QString());
  // The company code is compared only when the program keeps its own beneficiary. The agreement is
  // reduced to digits and padded to 20 characters, because the header field is 20 wide and the
  // comparison is one of text.
  if (!b.LeCedenteRetorno && codigoEmpresa != PreencheEsquerda(SoDigitos(c.Convenio), 20))
    throw EKvBoletoRecusa(QStringLiteral("Código da Empresa do arquivo inválido"));
  // Set from the file whether or not the rest of the beneficiary is taken from it.
  c.TipoInscricao = inscricao == 11 ? pFisica : pJuridica;
  if (b.LeCedenteRetorno) {
    try {
      c.SetCNPJCPF(documento);
    } catch (const EKvErro&) {
      // A document the validator refuses leaves the one the beneficiary had.
    }
    c.Nome = nome;
    c.SetAgencia(agencia);
    // The places read from the detail hold a digit for the account but none for the branch, so "0"
    // is put in.
    c.AgenciaDigito = QStringLiteral("0");
    c.SetConta(conta);
    c.ContaDigito = digitoConta;
    // The file's company code is its agreement, which the settlement holds against
    // the account's: a return of another agreement of the same company settles
    // nothing of this account (a code of zeros names none and is not taken).
    if (!QString(codigoEmpresa).remove(u'0').isEmpty()) c.Convenio = codigoEmpresa;
  }
  // The list is emptied only after the checks above, so a file refused by them leaves the earlier
  // titles untouched.
  b.ListadeBoletos.Clear();
  // The first and last lines are left out as header and trailer, so a file of two lines gives no
  // titles. The line number passed on counts from 1, hence i + 1.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    // Only records that start with "1" make a title; other lines between header and trailer are
    // passed over.
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo* t = b.CriarTituloNaLista();
    t->SeuNumero = l.Texto(38, 25);
    t->NumeroDocumento = l.Texto(117, 10);
    const int ocorrencia = int(l.Inteiro(109, 2, 0));
    const TKvTipoOcorrencia tipo = CodOcorrenciaToTipo(ocorrencia);
    t->OcorrenciaOriginal.Tipo = tipo;
    t->OcorrenciaOriginal.CodigoLido = cnab::CodigoLido(l, 109);
    // Occurrence 19 has its answer in one character at position 295 instead of the pairs at 319.
    // "A" is described as accepted, and any other character as "D - Desprezado".
    if (ocorrencia == 19) {
      const QString r = l.Texto(295, 1);
      t->MotivoRejeicaoComando.append(r);
      t->DescricaoMotivoRejeicaoComando.append(r == u"A" ? QStringLiteral("A - Aceito") : QStringLiteral("D - Desprezado"));
    } else {
      // For these occurrences a first reason of "00" has a text worth looking up; for the others
      // it is recorded as "Sem Motivo".
      const bool sempre = ocorrencia == 2 || ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 10 ||
                          ocorrencia == 15 || ocorrencia == 17;
      // Five pairs of characters run from 319 to 328, so the third (m = 2) starts at 323. The
      // first pair is recorded whatever it holds, and later ones only when they are not "00":
      // "0800000000" leaves the single reason "08".
      for (int m = 0; m < 5; ++m) {
        const QString motivo = l.Texto(319 + 2 * m, 2);
        if (m == 0 && !sempre && motivo == u"00") {
          t->MotivoRejeicaoComando.append(motivo);
          t->DescricaoMotivoRejeicaoComando.append(QStringLiteral("Sem Motivo"));
        } else if (m == 0 || motivo != u"00") {
          t->MotivoRejeicaoComando.append(motivo);
          t->DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoTextoToDescricao(tipo, motivo));
        }
      }
    }
    // A field of zeros or blanks is not read as a date, and the title keeps the value it was
    // created with.
    if (l.Inteiro(111, 6, 0) > 0) t->DataOcorrencia = l.Data(111, 6, ano);
    // Two tests guard the due date: a day of "00" is skipped without reading it, and a date that
    // comes out as 0 is not set.
    if (l.Texto(147, 2) != u"00") {
      const TDateTime vencimento = l.Data(147, 6, ano);
      if (vencimento > 0) t->SetVencimento(vencimento);
    }
    t->SetValorDocumento(l.Valor(153, 13));
    cnab::LeValores400(l, *t);
    // ValorRecebido must already be filled in, so this copy has to stay after LeValores400.
    t->ValorPago = t->ValorRecebido;
    // Eleven characters from 71, where the remittance wrote the number. The check digit at 82 is
    // not taken, so the title holds the bare number.
    t->SetNossoNumero(l.Texto(71, 11));
    t->SetCarteira(l.Texto(22, 3));
    t->ValorDespesaCobranca = l.Valor(176, 13);
    // As with the occurrence date, zeros leave the credit date alone.
    if (l.Inteiro(296, 6, 0) > 0) t->DataCredito = l.Data(296, 6, ano);
  }
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoCresolSCRS::CodOcorrenciaToTipo(int Codigo) {
  // The table is chosen by LayoutRemessa at the moment of the call, and not by the file being
  // read. LerRetorno400 translates its occurrences through here, so the layout has to be set to
  // CNAB 400 before a return of that kind is read.
  return TKvUniprime::TipoDoCodigo(Boleto().LayoutRemessa == c240, Codigo);
}
QString TKvBancoCresolSCRS::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  // Uses the same layout test as the reverse translation, so a code and its kind come from the
  // same table as long as the layout does not change between the calls.
  return TKvUniprime::CodigoDoTipo(Boleto().LayoutRemessa == c240, Tipo);
}
QString TKvBancoCresolSCRS::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  return TKvUniprime::DescricaoDoTipo(Boleto().LayoutRemessa == c240, Tipo);
}

// Codes 10 and 11 mirror the rows of kMovimentoCresol. Codes 18 and 19 both become a plain
// registration, which has no row there and so would be written back as "01". The remaining codes
// are left to TKvUniprime.
TKvTipoOcorrencia TKvBancoCresolSCRS::CodOcorrenciaToTipoRemessa(int Codigo) {
  if (Codigo == 10) return toRemessaSustarProtestoBaixarTitulo;
  if (Codigo == 11) return toRemessaSustarProtestoManterCarteira;
  if (Codigo == 18 || Codigo == 19) return toRemessaRegistrar;
  return TKvUniprime::TipoRemessaDoCodigo(Codigo);
}

// Finds the group of the occurrence, then the reason inside it, and returns the bank's text with
// the code in front. A code that is not found still gives a text, made of the code and a general
// suffix, so the caller need not test for an empty answer.
QString TKvBancoCresolSCRS::CodMotivoRejeicaoTextoToDescricao(TKvTipoOcorrencia Tipo, const QString& Codigo) {
  qint64 numero = -1;
  // Decides once how keys are compared. A code of digits is matched by value, so "7" finds "07";
  // one with a letter is matched character by character.
  const bool porNumero = numeroCresol(Codigo, numero);
  // Stays true for a kind that is in no group, which then gets the "Motivos não identificados"
  // suffix; a group that lists the kind replaces it with its own setting.
  bool naoIdentificados = true;
  for (const GrupoCresol& g : gruposCresol()) {
    if (std::find(g.tipos.begin(), g.tipos.end(), Tipo) == g.tipos.end()) continue;
    naoIdentificados = g.naoIdentificados;
    for (const MotivoCresol& m : g.motivos) {
      const QString chave = QString::fromUtf16(m.chave);
      qint64 n = -1;
      // For a code of digits, keys with letters fail numeroCresol and are passed over, so "04"
      // cannot match "A4".
      if (porNumero ? numeroCresol(chave, n) && n == numero : chave == Codigo) return QString::fromUtf16(m.texto);
    }
    break;
  }
  // The fallback shows two characters: longer codes are cut and shorter ones padded on the left. A
  // refused write-off with reason "99", which its group does not list, gives "99 - Outros
  // Motivos".
  const QString codigo = Codigo.size() >= 2 ? Codigo.left(2) : PreencheEsquerda(Codigo, 2);
  return codigo + (naoIdentificados ? QStringLiteral(" - Motivos não identificados") : QStringLiteral(" - Outros Motivos"));
}

}  // namespace kvboleto
