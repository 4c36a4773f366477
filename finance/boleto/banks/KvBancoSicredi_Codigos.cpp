// Sicredi's code tables: return occurrence codes and kinds, their descriptions, the
// remittance instructions, the complements of instruction 31 and the reason texts of
// each layout. The layout in force (KvBoleto.LayoutRemessa) chooses the table.
#include <QString>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/banks/KvBancoSicredi.h"
#include "finance/boleto/banks/KvCnabBancos.h"

namespace kvboleto {

namespace {

using cnab::CodigoTipo;
using cnab::TextoCodigo;

// Return code to kind: the layout's own rows, then the common ones.
const CodigoTipo tiposSicredi240[] = {
    {7, toRetornoRecebimentoInstrucaoConcederDesconto}, {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {24, toRetornoRetiradoDeCartorio}, {25, toRetornoBaixaPorProtesto}, {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente}, {36, toRetornoBaixaRejeitada}, {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador}, {91, toRetornoIntencaoDePagamento},
};
// Rows that hold only in the CNAB 400 layout. Several numbers also exist in the CNAB 240 rows with
// another meaning: 7 is a discount instruction there and a payment intention here, 24 is a
// withdrawal from the registry office there and an entry refused for its postal code here. Such a
// number must stay out of the common table, or one layout would read the other's kind.
const CodigoTipo tiposSicredi400[] = {
    {7, toRetornoIntencaoDePagamento}, {15, toRetornoLiquidadoEmCartorio}, {24, toRetornoEntradaRejeitaCEPIrregular},
    {27, toRetornoBaixaRejeitada}, {29, toRetornoRejeicaoSacado}, {32, toRetornoInstrucaoRejeitada},
    {33, toRetornoAlteracaoDadosNovaEntrada}, {34, toRetornoRetiradoDeCartorio}, {35, toRetornoAceiteSacado},
};
// Codes that mean the same in both layouts, searched only after the layout's own rows have failed.
// None of these numbers appears in either layout table today. If one were added there, the
// layout's row would win and the row here would be hidden for that layout only.
const CodigoTipo tiposSicrediComuns[] = {
    {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {6, toRetornoLiquidado},
    {9, toRetornoBaixadoViaArquivo}, {10, toRetornoBaixadoInstAgencia},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento}, {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento}, {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar}, {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEntradaEmCartorio}, {28, toRetornoDebitoTarifas}, {30, toRetornoAlteracaoDadosRejeitados},
    {78, toRetornoConfirmacaoDeRecebimentoDePedidoDeNegativacao},
    {79, toRetornoConfirmacaoDeRecebimentoDePedidoDeExclusaoDeNegativacao},
    {80, toRetornoConfirmacaoDeEntradaDeNegativacao}, {81, toRetornoEntradaDeNegativacaoRejeitada},
    {82, toRetornoConfirmacaoDeExclusaoDeNegativacao}, {83, toRetornoExlusaoDeNegativacaoRejeitada},
    {84, toRetornoExclusaoENegativacaoPorOutrosMotivos}, {85, toRetornoOcorrenciaInformacionalPorOutrosMotivos},
};

// Kind to return code in each layout; a kind listed nowhere is "02".
const CodigoTipo codigosSicredi240[] = {
    {30, toRetornoAlteracaoDadosRejeitados}, {27, toRetornoAlteracaoUsoCedente}, {9, toRetornoBaixado},
    {9, toRetornoBaixadoViaArquivo}, {25, toRetornoBaixaPorProtesto}, {36, toRetornoBaixaRejeitada},
    {28, toRetornoDebitoTarifas}, {23, toRetornoEntradaEmCartorio}, {26, toRetornoInstrucaoRejeitada},
    {6, toRetornoLiquidado}, {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento}, {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto}, {12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto}, {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto}, {3, toRetornoRegistroRecusado},
    {24, toRetornoRetiradoDeCartorio}, {52, toRetornoTituloDDANaoReconhecidoPagador},
    {51, toRetornoTituloDDAReconhecidoPagador}, {91, toRetornoIntencaoDePagamento},
};
// The CNAB 400 direction from kind to code. Two kinds may share a code, as toRetornoBaixado and
// toRetornoBaixadoViaArquivo do with 9, so this table can't be derived by turning tiposSicredi400
// round: reading 9 back gives toRetornoBaixadoViaArquivo. A new return code needs a row in both
// directions, and one in the descriptions.
const CodigoTipo codigosSicredi400[] = {
    {33, toRetornoAlteracaoDadosNovaEntrada}, {30, toRetornoAlteracaoDadosRejeitados}, {9, toRetornoBaixado},
    {9, toRetornoBaixadoViaArquivo}, {10, toRetornoBaixadoInstAgencia}, {27, toRetornoBaixaRejeitada},
    {28, toRetornoDebitoTarifas}, {23, toRetornoEntradaEmCartorio}, {24, toRetornoEntradaRejeitaCEPIrregular},
    {32, toRetornoInstrucaoRejeitada}, {6, toRetornoLiquidado}, {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {15, toRetornoLiquidadoEmCartorio}, {14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento}, {12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {19, toRetornoRecebimentoInstrucaoProtestar}, {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {3, toRetornoRegistroRecusado}, {34, toRetornoRetiradoDeCartorio}, {29, toRetornoRejeicaoSacado},
    {35, toRetornoAceiteSacado}, {7, toRetornoIntencaoDePagamento},
};
// Kinds whose code doesn't depend on the layout, consulted when the layout's table has no row for
// the kind. The other codes shared by both layouts, such as 6 or 28, are repeated in the two
// layout tables instead. toRetornoRegistroConfirmado is listed in none of the three and gets its
// "02" from the fallback in TipoOcorrenciaToCod.
const CodigoTipo codigosSicrediComuns[] = {
    {78, toRetornoConfirmacaoDeRecebimentoDePedidoDeNegativacao},
    {79, toRetornoConfirmacaoDeRecebimentoDePedidoDeExclusaoDeNegativacao},
    {80, toRetornoConfirmacaoDeEntradaDeNegativacao}, {81, toRetornoEntradaDeNegativacaoRejeitada},
    {82, toRetornoConfirmacaoDeExclusaoDeNegativacao}, {83, toRetornoExlusaoDeNegativacaoRejeitada},
    {84, toRetornoExclusaoENegativacaoPorOutrosMotivos}, {85, toRetornoOcorrenciaInformacionalPorOutrosMotivos},
};

// The texts are keyed by the code and not by the kind, and they carry the number themselves, so a
// caller must not put the code in front again. Rows here must agree with tiposSicredi240: 36 is
// the refused write-off in both.
const TextoCodigo descricoesSicredi240[] = {
    {7, u"07-Confirmação do Recebimento da Instrução de desconto"},
    {8, u"08-Confirmação do Recebimento do Cancelamento do desconto"},
    {24, u"24-Retirada de Cartório e Manutenção em Carteira"}, {25, u"25-Protestado e Baixado"},
    {26, u"26-Instrução Rejeitada"}, {27, u"27-Confirmação do Pedido de Alteração de Outros Dados"},
    {36, u"36-Baixa Rejeitada"}, {51, u"51-Título Dda Reconhecido Pelo Pagador"},
    {52, u"52-Título Dda não Reconhecido Pelo Pagador"}, {91, u"07-Intenção de pagamento"},
};
// The CNAB 400 counterpart, in step with tiposSicredi400. The same event can have another number
// here: the refused write-off is 27 in this layout and 36 in the CNAB 240 one, while 27 in CNAB
// 240 confirms a change of other data.
const TextoCodigo descricoesSicredi400[] = {
    {7, u"07-Intenção de pagamento"}, {10, u"10-Baixado Conforme Instruções da Cooperativa de Crédito"},
    {15, u"15-Liquidação em Cartório"}, {24, u"24-Entrada Rejeitada Por Cep Irregular"}, {27, u"27-Baixa Rejeitada"},
    {29, u"29-Rejeição do Pagador"}, {32, u"32-Instrução Rejeitada"},
    {33, u"33-Confirmação de Pedido de Alteração de Outros Dados"},
    {34, u"34-Retirado de Cartório e Manutenção em Carteira"}, {35, u"35-Aceite do Pagador"},
};
// Texts for codes that read alike in both layouts. DescricaoDoCodigo comes here only when the
// layout's table gives null, so a layout can have its own wording for one of these codes by adding
// a row to its own table, without touching this one.
const TextoCodigo descricoesSicrediComuns[] = {
    {2, u"02-Entrada Confirmada"}, {3, u"03-Entrada Rejeitada"}, {6, u"06-Liquidação"}, {9, u"09-Baixa"},
    {12, u"12-Confirmação do Recebimento Instrução de Abatimento"},
    {13, u"13-Confirmação do Recebimento Instrução de Cancelamento Abatimento"},
    {14, u"14-Confirmação do Recebimento Instrução Alteração de Vencimento"},
    {17, u"17-Liquidação após Baixa ou Liquidação Título não Registrado"},
    {19, u"19-Confirmação do Recebimento Instrução de Protesto"},
    {20, u"20-Confirmação do Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, u"23-Entrada de Título em Cartório"}, {28, u"28-Débito de Tarifas Custas"}, {30, u"30-Alteração Rejeitada"},
    {78, u"78-Confirmação de Recebimento de Pedido de Negativação"},
    {79, u"79-Confirmação de Recebimento de Pedido Exclusão de Negativação"},
    {80, u"80-Confirmação de Entrada de Negativação"}, {81, u"81-Entrada de Negativação Rejeitada"},
    {82, u"82-Confirmação de Exclusão de Negativação"}, {83, u"83-Exclusão de Negativação Rejeitada"},
    {84, u"84-Exclusão de Negativação por Outros Motivos"}, {85, u"85-Ocorrência Informacional por Outros Motivos"},
};

// A reason row: a numeric code matches by value, another one exactly.
struct MotivoSicredi {
  // The code as the bank writes it, with its leading zero. Whether the row counts as numeric is
  // worked out from this text at each search, so "08" is a numeric row and "A8" a textual one with
  // no flag to maintain.
  const char16_t* codigo;
  // The full text shown, which already begins with the code. Both fields point to string literals,
  // so rows own nothing and a pointer handed out by a search stays valid for the whole run.
  const char16_t* texto;
};

// CNAB 240 reasons with a numeric code, used for confirmed and refused entries, refused
// instructions and refused data changes. The numbering has gaps: 65 to 78 and 81 to 83 have no
// row, so a "70" is shown as the code followed by the "Outros motivos" suffix.
const MotivoSicredi motivosR1[] = {
    {u"01", u"01 - Código do banco inválido"},
    {u"02", u"02 - Código do registro detalhe inválido"},
    {u"03", u"03 - Código do segmento inválido"},
    {u"04", u"04 - Código de movimento não permitido para carteira"},
    {u"05", u"05 - Código de movimento inválido"},
    {u"06", u"06 - Tipo/Número de inscrição do cedente inválidos"},
    {u"07", u"07 - Agência/Conta/DV inválido"},
    {u"08", u"08 - Nosso número inválido"},
    {u"09", u"09 - Nosso número duplicado"},
    {u"10", u"10 - Carteira inválida"},
    {u"11", u"11 - Forma de cadastramento do título inválido"},
    {u"12", u"12 - Tipo de documento inválido"},
    {u"13", u"13 - Identificação da emissão do bloqueto inválida"},
    {u"14", u"14 - Identificação da distribuição do bloqueto inválida"},
    {u"15", u"15 - Características da cobrança incompatíveis"},
    {u"16", u"16 - Data de vencimento inválida"},
    {u"17", u"17 - Data de vencimento anterior à data de emissão"},
    {u"18", u"18 - Vencimento fora do prazo de operação"},
    {u"19", u"19 - Título a cargo de bancos correspondentes com vencimento inferior a XX dias"},
    {u"20", u"20 - Valor do título inválido"},
    {u"21", u"21 - Espécie do título inválida"},
    {u"22", u"22 - Espécie do título não permitida para a carteira"},
    {u"23", u"23 - Aceite inválido"},
    {u"24", u"24 - Data da emissão inválida"},
    {u"25", u"25 - Data da emissão posterior a data de entrada"},
    {u"26", u"26 - Código de juros de mora inválido"},
    {u"27", u"27 - Valor/Taxa de juros de mora inválido"},
    {u"28", u"28 - Código do desconto inválido"},
    {u"29", u"29 - Valor do desconto maior ou igual ao valor do título"},
    {u"30", u"30 - Desconto a conceder não confere"},
    {u"31", u"31 - Concessão de desconto - já existe desconto anterior"},
    {u"32", u"32 - Valor do IOF inválido"},
    {u"33", u"33 - Valor do abatimento inválido"},
    {u"34", u"34 - Valor do abatimento maior ou igual ao valor do título"},
    {u"35", u"35 - Valor a conceder não confere"},
    {u"36", u"36 - Concessão de abatimento - já existe abatimento aAnterior"},
    {u"37", u"37 - Código para protesto inválido"},
    {u"38", u"38 - Prazo para protesto/negativação inválido"},
    {u"39", u"39 - Pedido de protesto não permitido para o título"},
    {u"40", u"40 - Título com ordem de protesto/pedido de negativação emitido"},
    {u"41", u"41 - Pedido de cancelamento/sustação para títulos sem instrução de protesto"},
    {u"42", u"42 - Código para baixa/devolução inválido"},
    {u"43", u"43 - Prazo para baixa/devolução inválido"},
    {u"44", u"44 - Código da moeda inválido"},
    {u"45", u"45 - Nome do sacado não informado"},
    {u"46", u"46 - Tipo/Número de inscrição do sacado inválidos"},
    {u"47", u"47 - Endereço do sacado não informado"},
    {u"48", u"48 - CEP inválido"},
    {u"49", u"49 - CEP sem praça de cobrança (Não localizado)"},
    {u"50", u"50 - CEP referente a um banco correspondente"},
    {u"51", u"51 - CEP incompatível com a Unidade da Federação"},
    {u"52", u"52 - Unidade da Federação inválida"},
    {u"53", u"53 - Tipo/Número de inscrição do sacador/avalista inválidos"},
    {u"54", u"54 - Sacador/Avalista não informado"},
    {u"55", u"55 - Nosso número no banco correspondente não informado"},
    {u"56", u"56 - Código do banco correspondente não informado"},
    {u"57", u"57 - Código da multa inválido"},
    {u"58", u"58 - Data da multa inválida"},
    {u"59", u"59 - Valor/Percentual da multa inválido"},
    {u"60", u"60 - Movimento para título não cadastrado"},
    {u"61", u"61 - Alteração da agência cobradora/DV inválida"},
    {u"62", u"62 - Tipo de impressão inválido"},
    {u"63", u"63 - Entrada para título já cadastrado"},
    {u"64", u"64 - Número da linha inválido"},
    {u"79", u"79 - Data juros de mora inválido"},
    {u"80", u"80 - Data do desconto inválida"},
    {u"84", u"84 - Número autorização inexistente"},
    {u"85", u"85 - Título com pagamento vinculado"},
    {u"86", u"86 - Seu Número inválido"},
    {u"87", u"87 - e-mail/SMS enviado"},
    {u"88", u"88 - e-mail Lido"},
    {u"89", u"89 - e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"},
    {u"90", u"90 - e-mail devolvido - caixa postal cheia "},
    {u"91", u"91 - e-mail/número do celular do sacado não informado"},
    {u"92", u"92 - Sacado optante por Bloqueto Eletrônico - e-mail não enviado"},
    {u"93", u"93 - Código para emissão de bloqueto não permite envio de e-mail "},
    {u"94", u"94 - Código da Carteira inválido para envio e-mail"},
    {u"95", u"95 - Contrato não permite o envio de e-mail"},
    {u"96", u"96 - Número de contrato inválido"},
    {u"97", u"97 - Rejeição da alteração do prazo limite de recebimento (a data deve ser informada no campo 28.3.p)"},
    {u"98", u"98 - Rejeição de dispensa de prazo limite de recebimento"},
    {u"99", u"99 - Rejeição da alteração do número do título dado pelo cedente"},
};
// The lettered half of the same CNAB 240 group, searched when the code isn't a number. These
// letters are private to the group: A8 here is an invalid rebate amount, while in the CNAB 400
// settlement table A8 is a payment received outside the network.
const MotivoSicredi motivosR2[] = {
    {u"A1", u"A1 - Rejeição da alteração do número controle do participante"},
    {u"A2", u"A2 - Rejeição da alteração dos dados do sacado"},
    {u"A3", u"A3 - Rejeição da alteração dos dados do sacador/avalista"},
    {u"A4", u"A4 - Sacado DDA"},
    {u"A5", u"A5 - Registro Rejeitado – Título já Liquidado"},
    {u"A6", u"A6 -  Código do Convenente Inválido ou Encerrado"},
    {u"A7", u"A7 -  Título já se encontra na situação Pretendida"},
    {u"A8", u"A8 -  Valor do Abatimento inválido para cancelamento"},
};
// How a title was settled, for the CNAB 240 settlement kinds; toRetornoBaixado searches it too,
// before motivosR4. The numbers overlap those of motivosR1 with other meanings (08 is a registry
// office here, an invalid own number there), so the kind of occurrence must be known before a
// reason can be read.
const MotivoSicredi motivosR3[] = {
    {u"01", u"01 - Por saldo"},
    {u"02", u"02 - Por conta"},
    {u"03", u"03 - Liquidação no guichê de caixa em dinheiro"},
    {u"04", u"04 - Compensação eletrônica"},
    {u"05", u"05 - Compensação convencional"},
    {u"06", u"06 - Por meio eletrônico"},
    {u"07", u"07 - Após feriado local"},
    {u"08", u"08 - Em cartório"},
    {u"30", u"30 - Liquidação no guichê de caixa em cheque"},
    {u"31", u"31 - Liquidação em banco correspondente"},
};
// Why a title was written off, in CNAB 240. Its codes, 09 to 15, continue where the low numbers of
// motivosR3 stop and don't collide with them, which lets toRetornoBaixado search the two tables
// one after the other. A code added to both would be answered by motivosR3.
const MotivoSicredi motivosR4[] = {
    {u"09", u"09 - Comandada banco"},
    {u"10", u"10 - Comandada cliente arquivo"},
    {u"11", u"11 - Comandada cliente on-line"},
    {u"12", u"12 - Decurso prazo - cliente"},
    {u"13", u"13 - Decurso prazo - banco"},
    {u"14", u"14 - Protestado"},
    {u"15", u"15 - Título excluído"},
};
// CNAB 240 fee reasons, numeric codes only; the two lettered fees, S4 and S5, are answered
// directly in CodMotivoRejeicaoTextoToDescricao. The numbers skip 07 and 14 to 16, which therefore
// get the generic suffix.
const MotivoSicredi motivosR5[] = {
    {u"01", u"01 - Tarifa de extrato de posição"},
    {u"02", u"02 - Tarifa de manutenção de título vencido"},
    {u"03", u"03 - Tarifa de sustação"},
    {u"04", u"04 - Tarifa de protesto"},
    {u"05", u"05 - Tarifa de outras instruções"},
    {u"06", u"06 - Tarifa de outras ocorrências"},
    {u"08", u"08 - Custas de protesto"},
    {u"09", u"09 - Custas de sustação de protesto"},
    {u"10", u"10 - Custas de cartório distribuidor"},
    {u"11", u"11 - Custas de edital"},
    {u"12", u"12 - Tarifa sobre devolução de título vencido"},
    {u"13", u"13 - Tarifa sobre registro cobrada na baixa/liquidação"},
    {u"17", u"17 - Tarifa sobre prorrogação de vencimento"},
    {u"18", u"18 - Tarifa sobre alteração de abatimento/desconto"},
    {u"19", u"19 - Tarifa sobre arquivo mensal (Em ser)"},
    {u"20", u"20 - Tarifa sobre emissão de bloqueto pré-emitido pelo banco"},
};
// CNAB 400 reasons for refused data changes. The rows are numeric only: the lettered codes C5, C6
// and C7 of this kind are tested in the switch before the table is searched. Doubled backslashes
// in the texts are C++ escapes and show as one.
const MotivoSicredi motivosS1[] = {
    {u"01", u"01-Código do Banco inválido"},
    {u"05", u"05-Código da ocorrência não numérico"},
    {u"08", u"08-Nosso número inválido"},
    {u"15", u"15-Agência\\Carteira\\Conta\\nosso número inválidos"},
    {u"28", u"28-Não implementado"},
    {u"29", u"29-Valor do desconto maior/igual ao valor do título"},
    {u"33", u"33-Valor do abatimento inválido"},
    {u"34", u"34-Valor do abatimento maior/igual ao valor do título"},
    {u"38", u"38-Prazo para protesto inválido"},
    {u"39", u"39-Pedido de protesto não permitido para o título"},
    {u"40", u"40-Título com ordem de protesto emitido"},
    {u"60", u"60-Movimento para título não cadastrado"},
};
// CNAB 400 reasons for a refused write-off. Here 00 is an ordinary row, found by value like the
// others, whereas most other kinds of this layout test zero through a lambda. The lettered codes
// A1, C5, C6 and C7 are handled in the switch.
const MotivoSicredi motivosS2[] = {
    {u"00", u"00-Ocorrência aceita, baixa rejeitada"},
    {u"07", u"07-Agência\\Conta\\dígito inválidos"},
    {u"08", u"08-Nosso número inválido"},
    {u"10", u"10-Carteira inválida"},
    {u"15", u"15-Agência\\Carteira\\Conta\\nosso número inválidos"},
    {u"40", u"40-Título com ordem de protesto emitida"},
    {u"60", u"60-Movimento para título não cadastrado"},
};
// CNAB 400 fees with a lettered code. The numeric fees 03, 04 and 08 are tested apart in the
// switch, so a fee added with a number would also need a line there: this table is searched for
// textual rows only.
const MotivoSicredi motivosS3[] = {
    {u"A9", u"A9-Tarifa de manutenção de título vencido"},
    {u"B1", u"B1-Tarifa de baixa da carteira"},
    {u"B2", u"B2-Não implementado"},
    {u"B3", u"B3-Tarifa de registro de entrada do título"},
    {u"E1", u"E1-Não implementado"},
    {u"F5", u"F5-Tarifa de entrada na rede SICREDI"},
    {u"S4", u"S4-Tarifa de inclusão negativação"},
    {u"S5", u"S5-Tarifa de exclusão negativação"},
};
// Notes that come with an entry at the registry office in CNAB 400. They describe accepted titles,
// so finding one doesn't mean a refusal. G4 also exists in motivosS5, with a different wording,
// and the two are kept apart by the kind.
const MotivoSicredi motivosS4[] = {
    {u"G2", u"G2-Título aceito: sem a assinatura do sacado"},
    {u"G3", u"G3-Título aceito: rasurado ou rasgado"},
    {u"G4", u"G4-Título aceito: falta título(agência cedente deverá enviá-lo)"},
    {u"G6", u"G6-Título aceito: sem endosso ou cedente irregular"},
    {u"G7", u"G7-Título aceito: valor por extenso diferente do valor numérico"},
};
// Lettered CNAB 400 reasons for a refused instruction; the numeric ones are in motivosS6. The rows
// aren't sorted, which is harmless because the search is linear. Before adding a code look through
// the whole table, since the first row that matches is returned and a second one would stay
// hidden.
const MotivoSicredi motivosS5[] = {
    {u"A1", u"A1-Praça do sacado não cadastrada"},
    {u"A2", u"A2-Tipo de cobrança do título divergente com a praça do sacado"},
    {u"A4", u"A4-Cedente não cadastrado ou possui CNPJ/CPF inválido"},
    {u"A5", u"A5-Sacado não cadastrado"},
    {u"A6", u"A6-Data da instrução/ocorrência inválida"},
    {u"B4", u"B4-Tipo de moeda inválido"},
    {u"B5", u"B5-Tipo de desconto/juros inválido"},
    {u"B6", u"B6-Mensagem padrão não cadastrada"},
    {u"B7", u"B7-Seu número inválido"},
    {u"B8", u"B8-Percentual de multa inválido"},
    {u"B9", u"B9-Valor ou percentual de juros inválido"},
    {u"C4", u"C4-Título ainda não foi confirmado pela centralizadora"},
    {u"C5", u"C5-Título rejeitado pela centralizadora"},
    {u"C6", u"C6-Título já liquidado"},
    {u"C7", u"C7-Título já baixado"},
    {u"D2", u"D2-Espécie de documento não permite protesto/negativação de título"},
    {u"F3", u"F3-Instrução inválida, este título está caucionado/descontado"},
    {u"F7", u"F7-Falta de comprovante de prestação de serviço"},
    {u"F8", u"F8-Nome do cedente incompleto/incorreto"},
    {u"F9", u"F9-CNPJ/CPF incompatível com o nome do sacado/sacador avalista"},
    {u"G1", u"G1-CNPJ/CPF do sacador incompatível com a espécie"},
    {u"G5", u"G5-Praça de pagamento incompatível com o endereço"},
    {u"G8", u"G8-Linha digitável maior que o valor do título"},
    {u"G9", u"G9-Tipo de endosso inválido"},
    {u"H1", u"H1-Nome do sacador incompleto/incorreto"},
    {u"L3", u"L3-Apresentante não aceita publicação de edital"},
    {u"L4", u"L4-Dados do sacado em branco ou inválido"},
    {u"J8", u"J8-Erro de preenchimento do título"},
    {u"I9", u"I9-Não previsto no manual"},
    {u"K9", u"K9-Título de outra jurisdição territorial"},
    {u"A3", u"A3-Cooperativa/agência depositária divergente: atualiza o cadastro de praças da Coop./agência beneficiária"},
    {u"C8", u"C8-Existe mesma instrução pendente de confirmação para este título"},
    {u"C9", u"C9-Instrução prévia de concessão de abatimento não existe ou não confirmada"},
    {u"J3", u"J3-Rua/Número inexistente no endereço"},
    {u"D1", u"D1-Título dentro do prazo de vencimento (em dia)"},
    {u"K1", u"K1-Título apresentado em duplicidade"},
    {u"G4", u"G4-Título aceito: Falta título (cooperativa/ag. beneficiária deverá enviá-lo)"},
    {u"L6", u"L6-Tipo de comando de instrução inválida para beneficiário pessoa física."},
};
// Numeric CNAB 400 reasons for a refused instruction, searched after motivosS5. As that table
// holds lettered codes and this one digits, a code can match in one of them at most: "08" is found
// here and "B8" there.
const MotivoSicredi motivosS6[] = {
    {u"01", u"01-Código do Banco inválido"},
    {u"02", u"02-Código do registro detalhe inválido"},
    {u"03", u"03-Código da ocorrência inválido"},
    {u"04", u"04-Código de ocorrência não permitida para a carteira"},
    {u"05", u"05-Código de ocorrência não numérico"},
    {u"07", u"07-Agência\\Conta\\dígito inválidos"},
    {u"08", u"08-Nosso número inválido"},
    {u"10", u"10-Carteira inválida"},
    {u"15", u"15-Agência\\Carteira\\Conta\\nosso número inválidos"},
    {u"16", u"16-Data de vencimento inválida"},
    {u"17", u"17-Data de vencimento anterior à data de emissão"},
    {u"21", u"21-Espécie do título inválida"},
    {u"22", u"22-Espécie não permitida para a carteira"},
    {u"24", u"24-Data de emissão inválida"},
    {u"29", u"29-Valor do desconto maior/igual ao valor do título"},
    {u"31", u"31-Concessão de desconto - existe desconto anterior"},
    {u"33", u"33-Valor do abatimento inválido"},
    {u"34", u"34-Valor do abatimento maior/igual ao valor do título"},
    {u"36", u"36-Concessão de abatimento - existe abatimento anterior"},
    {u"38", u"38-Prazo para protesto inválido"},
    {u"39", u"39-Pedido de protesto não permitido para o título"},
    {u"40", u"40-Título com ordem de protesto emitido"},
    {u"41", u"41-Pedido cancelamento/sustação sem instrução de protesto"},
    {u"45", u"45-Nome do sacado inválido"},
    {u"46", u"46-Tipo/número de inscrição do sacado inválidos"},
    {u"47", u"47-Endereço do sacado não informado"},
    {u"60", u"60-Movimento para título não cadastrado"},
};
// CNAB 400 settlement reasons, lettered only; "00", the normal settlement, is tested in the switch
// after this table. XA and XB follow X9 because the code has two positions: X9 is a cheque held
// for 96 hours, XA for 120 and XB for 144.
const MotivoSicredi motivosS7[] = {
    {u"A8", u"A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica"},
    {u"C7", u"C7-Título já baixado"},
    {u"H5", u"H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - Via compensação"},
    {u"H6", u"H6-Recebimento de liquidação fora da rede Sicredi - VLB Superior - Via compensação"},
    {u"H8", u"H8-Recebimento de liquidação fora da rede Sicredi - Contingência Via Compe"},
    {u"X1", u"X1-Regularização centralizadora - Rede Sicredi"},
    {u"X2", u"X2-Regularização centralizadora - Compensação"},
    {u"X3", u"X3-Regularização centralizadora - Banco correspondente"},
    {u"X4", u"X4-Regularização centralizadora - VLB Inferior - via Compensação"},
    {u"X5", u"X5-Regularização centralizadora - VLB Superior - via Compensação"},
    {u"X0", u"X0-Pago com cheque"},
    {u"X6", u"X6-Pago com cheque - bloqueado 24 horas"},
    {u"X7", u"X7-Pago com cheque - bloqueado 48 horas"},
    {u"X8", u"X8-Pago com cheque - bloqueado 72 horas"},
    {u"X9", u"X9-Pago com cheque - bloqueado 96 horas"},
    {u"XA", u"XA-Pago com cheque - bloqueado 120 horas"},
    {u"XB", u"XB-Pago com cheque - bloqueado 144 horas"},
    {u"C6", u"C6-Título já Liquidado"},
};
// Reasons for a settlement after write-off in CNAB 400. Its codes are a subset of those in
// motivosS7, without the cheque and regularisation rows, so "X1" has a text for a normal
// settlement but gets the generic suffix here.
const MotivoSicredi motivosS8[] = {
    {u"A8", u"A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica"},
    {u"C6", u"C6-Título já liquidado"},
    {u"H5", u"H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - via compensação"},
    {u"H6", u"H6-Recebimento de liquidação fora da rede Sicredi - VLB Superior - via compensação"},
    {u"H8", u"H8-Recebimento de liquidação fora da rede Sicredi - Contingência via compe"},
    {u"C7", u"C7-Título já baixado"},
};
// Lettered CNAB 400 reasons for a refused entry, with the numeric ones in motivosS10. Some codes
// differ from those of the refused instruction: I9 asks here to confirm whether there are two
// issuers, and in motivosS5 it is a reason not foreseen in the manual. The two tables can't be
// merged for that reason.
const MotivoSicredi motivosS9[] = {
    {u"A1", u"A1-Praça do sacado não cadastrada"},
    {u"A2", u"A2-Tipo de cobrança do título divergente com a praça do sacado"},
    {u"A3", u"A3-Agência depositária divergente: atualiza o cadastro de praças da agência cedente"},
    {u"A4", u"A4-Beneficiário não cadastrado ou possui CNPJ/CPF inválido (Título emitido contendo Sacado e Emitente iguais)"},
    {u"B4", u"B4-Tipo de moeda inválido"},
    {u"B5", u"B5-Tipo de desconto/juros inválido"},
    {u"B6", u"B6-Mensagem padrão não cadastrada"},
    {u"B7", u"B7-Seu número inválido"},
    {u"B8", u"B8-Percentual de multa inválido"},
    {u"B9", u"B9-Valor ou percentual de juros inválido"},
    {u"C5", u"C5-Título rejeitado pela centralizadora"},
    {u"C6", u"C6-Título já liquidado"},
    {u"D5", u"D5-Quantidade inválida no pedido de bloquetos pré-impressos da cobrança sem registro"},
    {u"D7", u"D7-Cidade ou Estado do sacado não informado"},
    {u"F6", u"F6-Nosso número/Número da parcela fora de sequência - total de parcelas inválido"},
    {u"H7", u"H7-Espécie de documento necessita cedente ou avalista PJ"},
    {u"H9", u"H9-Dados do título não conferem com disquete"},
    {u"I1", u"I1-Sacado e sacador avalista são a mesma pessoa"},
    {u"I2", u"I2-Aguardar um dia útil após o vencimento para protestar"},
    {u"I3", u"I3-Data do vencimento rasurada"},
    {u"I4", u"I4-Vencimento - extenso não confere com número"},
    {u"I5", u"I5-Falta data de vencimento no título"},
    {u"I6", u"I6-DM/DMI sem comprovante autenticado ou declaração"},
    {u"I7", u"I7-Comprovante ilegível para conferência e microfilmagem"},
    {u"I8", u"I8-Nome solicitado não confere com emitente ou sacado"},
    {u"I9", u"I9-Confirmar se são 2 emitentes. Se sim, indicar os dados dos 2"},
    {u"J1", u"J1-Endereço do sacado igual ao do sacador ou do portador"},
    {u"J2", u"J2-Endereço do apresentante incompleto ou não informado"},
    {u"J3", u"J3-Rua/número inexistente no endereço"},
    {u"J4", u"J4-Falta endossodo favorecido para o apresentante"},
    {u"J5", u"J5-Data da emissão rasurada"},
    {u"J6", u"J6-Falta assinatura do sacador do título"},
    {u"J7", u"J7-Nome do apresentante não informado/incompleto/incorreto"},
    {u"J8", u"J8-Erro de preenchimento do título"},
    {u"J9", u"J9-Título com direito de regresso vencido"},
    {u"K1", u"K1-Título apresentado em duplicidade"},
    {u"K2", u"K2-Título ja protestado"},
    {u"K3", u"K3-Letra de cambio vencida - falta aceite do sacado"},
    {u"K4", u"K4-Falta declaração do saldo assinada no título"},
    {u"K5", u"K5-Contrato de cambio - Falta conta gráfica"},
    {u"K6", u"K6-Ausência do documento físico"},
    {u"K7", u"K7-Sacado falecido"},
    {u"K8", u"K8-Sacado apresentou quitação do título"},
    {u"K9", u"K9-Título de outra jurisdição territorial"},
    {u"L1", u"L1-Título com emissão anterior a concordata do sacado"},
    {u"L2", u"L2-Sacado consta na lista de falência"},
    {u"L3", u"L3-Apresentante não aceita publicação de edital"},
    {u"L4", u"L4-Dados do sacado em branco ou inválido"},
    {u"C1", u"C1-Data limite para concessão de desconto inválida"},
    {u"C2", u"C2-Aceite do título inválido"},
    {u"C3", u"C3-Campo alterado na instrução “31 – alteração de outros dados” inválido"},
    {u"C4", u"C4-Título ainda não foi confirmado pela centralizadora"},
    {u"C7", u"C7-Título já baixado"},
    {u"C8", u"C8-Existe mesma instrução pendente de confirmação para este título"},
    {u"C9", u"C9-Instrução prévia de concessão de abatimento não existe ou não confirmada"},
    {u"A6", u"A6-Data da instrução/ocorrência inválida"},
    {u"L7", u"L7-Não permitido cadastro de boleto com negativação automática e protesto automático simultaneamente"},
    {u"D9", u"D9-Registro mensagem para título não cadastrado"},
};
// Numeric CNAB 400 reasons for a refused entry. The numbers don't follow the CNAB 240 list: 44 is
// a branch not foreseen here and an invalid currency code in motivosR1, 49 is the guarantor's
// registration here and a postal code without collection there.
const MotivoSicredi motivosS10[] = {
    {u"02", u"02-Código do registro detalhe inválido"},
    {u"03", u"03-Código da ocorrência inválido"},
    {u"04", u"04-Código da ocorrência não permitida para a carteira"},
    {u"05", u"05-Código de ocorrência não numérico"},
    {u"08", u"08-Nosso número inválido"},
    {u"09", u"09-Nosso número duplicado"},
    {u"10", u"10-Carteira inválida"},
    {u"16", u"16-Data de vencimento inválida"},
    {u"18", u"18-Vencimento fora do prazo de operação"},
    {u"20", u"20-Valor do título inválido"},
    {u"21", u"21-Espécie do título inválida"},
    {u"22", u"22-Espécie não permitida para a carteira"},
    {u"24", u"24-Data de emissão inválida"},
    {u"38", u"38-Prazo para protesto inválido"},
    {u"44", u"44-Agência cedente não prevista"},
    {u"45", u"45-Nome do sacado inválido"},
    {u"46", u"46-Tipo/número de inscrição do sacado inválidos"},
    {u"47", u"47-Endereco do sacado não informado"},
    {u"48", u"48-CEP inválido"},
    {u"49", u"49-Número de Inscrição do sacador/avalista inválido"},
    {u"50", u"50-Sacador/avalista não informado"},
    {u"63", u"63-Entrada para título já cadastrado"},
};
// Why a title left the negative credit listing, in CNAB 400. Only
// toRetornoExclusaoENegativacaoPorOutrosMotivos searches the table; the informational occurrence
// accepts just N4 and N5, and the switch repeats their texts, so a change of wording must be made
// in both places.
const MotivoSicredi motivosS11[] = {
    {u"N1", u"N1-Decurso de Prazo"},
    {u"N2", u"N2-Determinação Judicial"},
    {u"N3", u"N3-Solicitação de Empresa Conveniada"},
    {u"N4", u"N4-Devolução de Comunicado pelos Correios"},
    {u"N5", u"N5-Diversos"},
};

// The row of the code: numeric codes by value, others exactly; null when none.
template <std::size_t N>
const char16_t* motivoSicredi(const MotivoSicredi (&Tabela)[N], const QString& Codigo, bool SoNumericos = false,
                              bool SoTexto = false) {
  // The code is classified once, before the loop, since it decides which comparison the rows get.
  // The table must be passed as the array itself: its length N is deduced from the type, and a
  // plain pointer wouldn't compile.
  qint64 valor = 0;
  const bool numerico = LeDigitos(Codigo, valor);
  for (const MotivoSicredi& m : Tabela) {
    const QString c = QString::fromUtf16(m.codigo);
    qint64 v = 0;
    // A row is numeric when its own code reads as a number. The two filters below use this to
    // leave out one sort of row, whatever the code being looked up.
    const bool linhaNumerica = LeInteiro(c, v);
    // With SoTexto a numeric code can't match at all: its only candidates, the numeric rows, are
    // skipped here. The search then returns null and the caller goes on to its numeric tests, as
    // the CNAB 400 fees do for "03".
    if (linhaNumerica && SoTexto) continue;
    if (!linhaNumerica && SoNumericos) continue;
    // Both sides must be of the same sort. A code "8" finds the row "08" because 8 equals 8, while
    // "A8" is compared as text, with case and spaces counting: "a8" or "A8 " finds nothing. The
    // first row that matches ends the search.
    if (numerico ? (linhaNumerica && v == valor) : (!linhaNumerica && c == Codigo)) return m.texto;
  }
  // Null, and not an empty text, tells the caller that no row matched, so that it can try another
  // table or build the generic text.
  return nullptr;
}

// Turns a found row into a QString. The callers test the pointer for null first, because a missing
// row needs the generic text and not an empty one.
QString textoMotivoSicredi(const char16_t* Texto) { return QString::fromUtf16(Texto); }

// The text for a code without a row, which keeps the code visible to the user instead of dropping
// it: "99" with the suffix " - Outros motivos" becomes "99 - Outros motivos". The suffix must
// bring its own separator, as nothing is put between the two parts. It is read as UTF-8, which the
// accented suffix needs.
QString motivoSemTextoSicredi(const QString& Codigo, const char* Sufixo) {
  return PreencheEsquerda(Codigo, 2) + QString::fromUtf8(Sufixo);
}

}  // namespace

// The layout is read from the owning KvBoleto at each call and not kept here, so a change of
// LayoutRemessa takes effect at once, and the same code may then give another kind. Any value
// other than c240 is treated as CNAB 400. The bank must already be attached to its KvBoleto, since
// both pointers are followed without a test.
bool TKvBancoSicredi::cnab240() const { return KvBanco->KvBoleto()->LayoutRemessa == c240; }

// Searches the layout's rows, then the common ones. Code 27 shows why the layout matters:
// toRetornoAlteracaoUsoCedente in CNAB 240, toRetornoBaixaRejeitada in CNAB 400. The kind found
// here later selects the reason table, so LayoutRemessa must match the file being read before its
// codes are translated.
TKvTipoOcorrencia TKvBancoSicredi::CodOcorrenciaToTipo(int Codigo) {
  TKvTipoOcorrencia t = toRetornoOutrasOcorrencias;
  // The condition chooses between two calls and not between two tables: the arrays have different
  // lengths, and in a conditional expression they would decay to pointers and lose their row
  // count.
  if (cnab240() ? cnab::TipoDoCodigo(tiposSicredi240, Codigo, t) : cnab::TipoDoCodigo(tiposSicredi400, Codigo, t)) return t;
  if (cnab::TipoDoCodigo(tiposSicrediComuns, Codigo, t)) return t;
  // An unlisted code isn't an error; it becomes the kind for other occurrences. The constant is
  // returned instead of t, so the result doesn't depend on what a failed search leaves in t.
  return toRetornoOutrasOcorrencias;
}

// The reverse of CodOcorrenciaToTipo, though not an exact one, because it has a default and
// because some kinds share a code. For toRetornoBaixaRejeitada it gives "36" in CNAB 240 and "27"
// in CNAB 400; toRetornoEntradaDeNegativacaoRejeitada is missing from both layout tables and gets
// "81" from the common one.
QString TKvBancoSicredi::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  int c = cnab240() ? cnab::CodigoDoTipo(codigosSicredi240, Tipo) : cnab::CodigoDoTipo(codigosSicredi400, Tipo);
  // A negative result marks a kind without a row, so the table codes must stay zero or above.
  if (c < 0) c = cnab::CodigoDoTipo(codigosSicrediComuns, Tipo);
  // The code is padded to two digits, 6 becoming "06". The fallback "02" can't be told from a real
  // confirmed entry by looking at the result, so a kind added to the enumeration needs a row in
  // the tables if it isn't to be reported as a confirmation.
  return c < 0 ? QStringLiteral("02") : InteiroComZeros(c, 2);
}

// Takes the layout as an argument and uses no object, so a caller can ask for a text of either
// layout whatever the one in force. Code 24 gives the withdrawal from the registry office with
// true and the irregular postal code with false.
QString TKvBancoSicredi::DescricaoDoCodigo(bool Cnab240, int Codigo) {
  const char16_t* t = Cnab240 ? cnab::TextoDoCodigo(descricoesSicredi240, Codigo)
                              : cnab::TextoDoCodigo(descricoesSicredi400, Codigo);
  // The common texts are the second choice. A code found in neither table gives an empty string,
  // which DescricaoCodigoLido takes as the sign to ask the base class.
  if (!t) t = cnab::TextoDoCodigo(descricoesSicrediComuns, Codigo);
  return t ? QString::fromUtf16(t) : QString();
}

// Goes through the code: kind to two digits, digits to number, number to text. It therefore
// inherits the "02" fallback, and a kind without a row is described as "02-Entrada Confirmada". To
// describe what a file really brought, DescricaoCodigoLido starts from the code itself and avoids
// this.
QString TKvBancoSicredi::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  return DescricaoDoCodigo(cnab240(), TipoOcorrenciaToCod(Tipo).toInt());
}

// Works from the code as read and not from the kind, so a code that CodOcorrenciaToTipo would fold
// into the other occurrences can still get a text of its own.
QString TKvBancoSicredi::DescricaoCodigoLido(const QString& Codigo) {
  qint64 n = 0;
  // The limit of 99 keeps to the two-digit range of the tables and also makes the narrowing to int
  // below lossless. A lettered code, or a number such as 107, goes straight to the base class.
  if (LeDigitos(Codigo, n) && n <= 99) {
    const QString d = DescricaoDoCodigo(cnab240(), int(n));
    if (!d.isEmpty()) return d;
  }
  return TKvBancoClass::DescricaoCodigoLido(Codigo);
}

// Reads an instruction code of a remittance back to its kind. These numbers are a separate series
// from the return codes: 6 is a change of due date here and a settlement in a return, so the two
// conversions must not be exchanged. The layout plays no part.
TKvTipoOcorrencia TKvBancoSicredi::CodOcorrenciaToTipoRemessa(int Codigo) {
  switch (Codigo) {
    case 2: return toRemessaBaixar;
    case 4: return toRemessaConcederAbatimento;
    case 5: return toRemessaCancelarAbatimento;
    case 6: return toRemessaAlterarVencimento;
    case 9: return toRemessaProtestar;
    // 18 and 19 are easily confused: the kind for 18 cancels the protest and writes the title off,
    // the one for 19 cancels the protest alone.
    case 18: return toRemessaCancelarInstrucaoProtestoBaixa;
    case 19: return toRemessaCancelarInstrucaoProtesto;
    case 31: return toRemessaOutrasOcorrencias;
    // Registration is the answer for 1 and equally for a number not listed above, so the result
    // doesn't prove that the code was a valid one.
    default: return toRemessaRegistrar;
  }
}

// The letter comes from the position of the value in the enumeration: 0 gives "A", 3 gives "D" and
// 6 gives "G". Reordering TKvComplementoOcorrencia, or inserting a value in the middle, would
// silently change the letters.
QString TKvBancoSicredi::ComplementoOcorrenciaToCodigo(TKvComplementoOcorrencia Complemento) {
  const int i = int(Complemento);
  // A value outside the seven gives one space and not an empty string, so the result is one
  // character long in both cases and doesn't shift what follows it in a fixed-width record.
  return i >= 0 && i < 7 ? QString(QChar(u'A' + i)) : QStringLiteral(" ");
}

// The texts are indexed by the same position that gives the letter, so value 3 is "D" in
// ComplementoOcorrenciaToCodigo and the limit date for a discount here. An eighth complement needs
// a text in the array and the limit of 7 raised in both methods.
QString TKvBancoSicredi::ComplementoOcorrenciaToDescricao(TKvComplementoOcorrencia Complemento) {
  static const char16_t* const textos[] = {u"Desconto",
                                           u"Juros por dia",
                                           u"Desconto por dia de antecipação ",
                                           u"Data limite para concessão de desconto",
                                           u"Cancelamento de protesto automático ",
                                           u"Carteira de cobrança",
                                           u"Cancelamento de negativação automática"};
  const int i = int(Complemento);
  // The range test comes before the array is indexed, so a value out of range yields an empty text
  // and not a read past the end.
  return i >= 0 && i < 7 ? QString::fromUtf16(textos[i]) : QString();
}

// Explains a reason code, which has no meaning without the kind of its occurrence: the kind
// selects one or two tables and the code is searched in those alone. Call it with the kind
// CodOcorrenciaToTipo gave under the same layout. A code without a row normally comes back
// followed by a generic suffix.
QString TKvBancoSicredi::CodMotivoRejeicaoTextoToDescricao(TKvTipoOcorrencia Tipo, const QString& Codigo) {
  const char16_t* t = nullptr;
  if (cnab240()) {
    const char* outros = " - Outros motivos";
    qint64 v = 0;
    // In CNAB 240 the sort of code is settled first, because letters and digits go to different
    // tables or, for the settlement kinds, letters have no table at all.
    const bool numerico = LeDigitos(Codigo, v);
    switch (Tipo) {
      case toRetornoAlteracaoDadosRejeitados:
      case toRetornoInstrucaoRejeitada:
      case toRetornoRegistroConfirmado:
      case toRetornoRegistroRecusado:
        // The one path that can return an empty text: a lettered code missing from motivosR2 gets
        // no suffix, while an unknown number in the same group falls to the end of the branch and
        // does. A caller that joins several reasons must allow for the empty one.
        if (!numerico) {
          t = motivoSicredi(motivosR2, Codigo);
          return t ? textoMotivoSicredi(t) : QString();
        }
        t = motivoSicredi(motivosR1, Codigo);
        break;
      case toRetornoBaixado:
      case toRetornoLiquidado:
      case toRetornoLiquidadoAposBaixaOuNaoRegistro:
        if (numerico) {
          t = motivoSicredi(motivosR3, Codigo);
          // Only a write-off goes on to motivosR4. With code "10" a toRetornoBaixado is explained
          // as commanded by the client's file, whereas a toRetornoLiquidado gets "10 - Outros
          // motivos".
          if (!t && Tipo == toRetornoBaixado) t = motivoSicredi(motivosR4, Codigo);
        }
        break;
      case toRetornoDebitoTarifas:
        // Numbers go to the table and the two lettered fees are compared here. The spacing of
        // their texts follows the CNAB 240 tables, with blanks around the dash, unlike the same
        // fees in motivosS3.
        if (numerico)
          t = motivoSicredi(motivosR5, Codigo);
        else if (Codigo == u"S4")
          t = u"S4 - Tarifa de Inclusão Negativação";
        else if (Codigo == u"S5")
          t = u"S5 - Tarifa de Exclusão Negativação";
        break;
      default: break;
    }
    // The CNAB 240 branch ends here for all kinds, including those without a case above, so the
    // code below is reached in CNAB 400 only.
    return t ? textoMotivoSicredi(t) : motivoSemTextoSicredi(Codigo, outros);
  }

  // The capital in "Motivos" differs from the CNAB 240 suffix, so code that compares the resulting
  // texts can't use one spelling for both layouts.
  const char* outros = " - Outros Motivos";
  // Separates two situations: this suffix is for kinds that have no reason list here and for the
  // refused listing kinds, the other one for a kind with a list in which the code wasn't found.
  const char* naoIdentificados = " - Motivos não identificados";
  // Gives the text when the code is zero by value, so "0" and "00" both match. The three lambdas
  // return the text or null, which lets the cases below chain them and move on only while nothing
  // has been found.
  auto zero = [&](const char16_t* Texto) -> const char16_t* {
    qint64 v = -1;
    return LeDigitos(Codigo, v) && v == 0 ? Texto : nullptr;
  };
  // An exact comparison for lettered codes, where case and padding count: "c6" doesn't match "C6".
  auto um = [&](const char* C, const char16_t* Texto) -> const char16_t* {
    return Codigo == QLatin1String(C) ? Texto : nullptr;
  };
  // The numeric counterpart of um: 14 matches "14", and 3 matches both "3" and "03".
  auto numero = [&](int N, const char16_t* Texto) -> const char16_t* {
    qint64 v = -1;
    return LeDigitos(Codigo, v) && v == N ? Texto : nullptr;
  };
  switch (Tipo) {
    case toRetornoAbatimentoCancelado: t = zero(u"00-Ocorrência aceita, abatimento cancelado"); break;
    case toRetornoAbatimentoConcedido: t = zero(u"00-Ocorrência aceita, abatimento concedido"); break;
    case toRetornoAlteracaoDadosRejeitados:
      // C5, C6 and C7 aren't rows of motivosS1, so they are tested here; the table then answers
      // the numeric codes. The guard on t in each following line keeps a later search from
      // replacing a text already found.
      t = um("C5", u"C5-Título rejeitado pela centralizadora");
      if (!t) t = um("C6", u"C6-Título já liquidado");
      if (!t) t = um("C7", u"C7-Título já baixado");
      if (!t) t = motivoSicredi(motivosS1, Codigo);
      break;
    case toRetornoBaixadoInstAgencia:
      t = zero(u"00-Ocorrência aceita, baixado cfe. instruções na agência");
      // Code 14 belongs to this kind alone in CNAB 400: a write-off by the branch because the
      // title was protested.
      if (!t) t = numero(14, u"14-Titulo protestado");
      break;
    case toRetornoBaixadoViaArquivo: t = zero(u"00-Ocorrência aceita, baixado automaticamente via arquivo"); break;
    case toRetornoBaixaRejeitada:
      // These four lettered codes complete motivosS2, which holds only numbers, among them the
      // "00" that the other accepted occurrences test with zero.
      t = um("A1", u"A1-Praça do sacado não cadastrada");
      if (!t) t = um("C6", u"C6-Título já liquidado");
      if (!t) t = um("C5", u"C5-Título rejeitado pela centralizadora");
      if (!t) t = um("C7", u"C7-Título já baixado");
      if (!t) t = motivoSicredi(motivosS2, Codigo);
      break;
    case toRetornoDebitoTarifas:
      // The lettered fees come from the table and the three numeric ones from the lines below.
      // "03" finds nothing here and is answered by the next test; "07" passes through all of them
      // and ends with the generic suffix.
      t = motivoSicredi(motivosS3, Codigo, false, true);
      if (!t) t = numero(3, u"03-Tarifa de sustação");
      if (!t) t = numero(4, u"04-Tarifa de protesto");
      if (!t) t = numero(8, u"08-Tarifa de custas de protesto");
      break;
    case toRetornoEntradaEmCartorio: t = motivoSicredi(motivosS4, Codigo); break;
    case toRetornoEntradaRejeitaCEPIrregular: t = numero(48, u"48-CEP irregular"); break;
    case toRetornoInstrucaoRejeitada:
      // Letters in motivosS5, numbers in motivosS6. The argument pair false, true restricts the
      // first search to textual rows, so a number goes on to the second table even if a numeric
      // row were put in the first by mistake.
      t = motivoSicredi(motivosS5, Codigo, false, true);
      if (!t) t = motivoSicredi(motivosS6, Codigo);
      break;
    case toRetornoLiquidado:
      t = motivoSicredi(motivosS7, Codigo, false, true);
      // Zero is the normal settlement and the other codes say by which route or under which hold
      // the money came. A number other than zero has no row here and gets the generic suffix.
      if (!t) t = zero(u"00-Ocorrência aceita, liquidação normal");
      break;
    case toRetornoLiquidadoAposBaixaOuNaoRegistro:
      t = motivoSicredi(motivosS8, Codigo, false, true);
      if (!t) t = zero(u"00-Ocorrência aceita, liquidação após baixa");
      break;
    case toRetornoLiquidadoEmCartorio: t = zero(u"00-Ocorrência aceita, liquidação em cartório"); break;
    case toRetornoOcorrenciasDoSacado: t = um("M2", u"M2-Não reconhecimento da dívida pelo sacado"); break;
    case toRetornoRecebimentoInstrucaoProtestar:
      // A single letter, compared exactly: the code must arrive without the blank that may fill
      // its second position, or neither test matches.
      t = um("A", u"A-Aceito");
      if (!t) t = um("D", u"D-Desprezado");
      break;
    case toRetornoRecebimentoInstrucaoSustarProtesto: t = zero(u"00-Ocorrência aceita, sustação de protesto"); break;
    case toRetornoRegistroConfirmado: t = zero(u"00-Ocorrência aceita, entrada confirmada"); break;
    case toRetornoRegistroRecusado:
      // The same division as for a refused instruction but with tables of its own, since the
      // meanings differ: "I9" and "03" must be read with the kind in hand. Letters are answered by
      // motivosS9 and numbers by motivosS10.
      t = motivoSicredi(motivosS9, Codigo, false, true);
      if (!t) t = motivoSicredi(motivosS10, Codigo);
      break;
    case toRetornoVencimentoAlterado: t = zero(u"00-Ocorrência aceita, vencimento alterado"); break;
    case toRetornoEntradaDeNegativacaoRejeitada:
    case toRetornoExlusaoDeNegativacaoRejeitada:
      // S1 is the only reason known for these two kinds. They return at once because an unknown
      // code takes the "Motivos não identificados" suffix, and a break would give it the other
      // one.
      t = um("S1", u"S1 – Rejeitado pela empresa de negativação parceira.");
      return t ? textoMotivoSicredi(t) : motivoSemTextoSicredi(Codigo, naoIdentificados);
    case toRetornoExclusaoENegativacaoPorOutrosMotivos: t = motivoSicredi(motivosS11, Codigo); break;
    case toRetornoOcorrenciaInformacionalPorOutrosMotivos:
      // Only the two codes of motivosS11 that are accepted for an informational occurrence; N1 to
      // N3 get the generic suffix here although that table has texts for them.
      t = um("N4", u"N4-Devolução de Comunicado pelos Correios");
      if (!t) t = um("N5", u"N5-Diversos");
      break;
    // A kind without a case returns its code as unidentified. toRetornoBaixado is one of them in
    // CNAB 400, where code 9 is read as toRetornoBaixadoViaArquivo, which does have a case.
    default: return motivoSemTextoSicredi(Codigo, naoIdentificados);
  }
  // The common end of the cases that break: t holds the text found, or null when the kind is known
  // but the code isn't, as in "99 - Outros Motivos" for a refused entry.
  return t ? textoMotivoSicredi(t) : motivoSemTextoSicredi(Codigo, outros);
}

}  // namespace kvboleto
