// Santander's code tables: remittance instruction codes both ways, return occurrence
// codes and their kinds by layout (the DDA kinds with the codes each layout's reader
// and texts give them: 51 to 53 in CNAB 240, 35 to 37 in CNAB 400), the texts of the
// codes and the reasons of each layout.
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/banks/KvBancoSantander.h"
#include "finance/boleto/banks/KvCnabBancos.h"

namespace kvboleto {

namespace {

// Searched by kind when a CNAB 240 remittance is written, so each kind stands here once. The codes
// differ from one another too, and kRemessaLidaSantander holds the same twelve pairs, so a code
// written from this table reads back as the kind it came from. A code changed here has to be
// changed there as well.
const cnab::CodigoTipo kRemessa240Santander[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {10, toRemessaConcederDesconto},
    {11, toRemessaCancelarDesconto},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtesto},
    {8, toRemessaAlterarNumeroControle},
    {7, toRemessaAlterarControleParticipante},
    {98, toRemessaNaoProtestar},
    {31, toRemessaAlterarOutrosDados},
};

// Three kinds share code 1 here: granting a discount, cancelling one and altering other data. The
// bank's "01" therefore does not tell them apart, and CodOcorrenciaToTipoRemessa reads it back as
// toRemessaRegistrar. The other nine kinds have the same codes as in CNAB 240.
const cnab::CodigoTipo kRemessa400Santander[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {1, toRemessaConcederDesconto},
    {1, toRemessaCancelarDesconto},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtesto},
    {8, toRemessaAlterarNumeroControle},
    {7, toRemessaAlterarControleParticipante},
    {98, toRemessaNaoProtestar},
    {1, toRemessaAlterarOutrosDados},
};

// Searched by code, with one table for both layouts. Code 1 is left out on purpose of the lookup:
// it falls to the default, toRemessaRegistrar, since in CNAB 400 it stands for several kinds.
// Codes 10, 11 and 31 are read here in either layout, though the CNAB 400 table does not write
// them.
const cnab::CodigoTipo kRemessaLidaSantander[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaConcederDesconto},
    {11, toRemessaCancelarDesconto},
    {18, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaAlterarOutrosDados},
    {98, toRemessaNaoProtestar},
};

// Codes whose kind depends on the layout, or that exist in CNAB 240 alone. None of them may also
// stand in kTiposComunsSantander, or the kind would hang on which table is searched first. Code 24
// gives the same kind as the common code 22, so two codes read as one kind and the kind alone no
// longer tells which was read.
const cnab::CodigoTipo kTipos240Santander[] = {
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
};

// The same numbers 17, 24, 25 and 26 mean other things here: 17 is a settlement at the notary's
// office, while in CNAB 240 it is a settlement after write-off or of an unregistered title. Codes
// 25 and 26 give the kinds that the common codes 19 and 20 give, so those pairs merge once read.
const cnab::CodigoTipo kTipos400Santander[] = {
    {17, toRetornoLiquidadoEmCartorio},           {24, toRetornoCustasCartorio},
    {25, toRetornoRecebimentoInstrucaoProtestar}, {26, toRetornoRecebimentoInstrucaoSustarProtesto},
    {35, toRetornoTituloDDAReconhecidoPagador},   {36, toRetornoTituloDDANaoReconhecidoPagador},
    {37, toRetornoTituloDDARecusadoCIP},
};

// Codes with one meaning in both layouts. The gaps at 17, 24 to 26 and 35 to 37 are filled by the
// layout tables above; a code such as 18 or 31 is in no table and has no kind of its own. A new
// code goes here only if both layouts agree on it.
const cnab::CodigoTipo kTiposComunsSantander[] = {
    {1, toRetornoTituloNaoExiste},
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoInstAgencia},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoProtestado},
    {16, toRetornoTituloJaBaixado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoEncaminhadoACartorio},
    {22, toRetornoRetiradoDeCartorio},
    {23, toRetornoEntradaEmCartorio},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados},
    {32, toRetornoIOFInvalido},
    {38, toRetornoRecebimentoInstrucaoNaoProtestar},
};

// The pairs of kTipos240Santander, searched by kind instead of by code; the two have to change
// together. toRetornoRetiradoDeCartorio is here with 24 and in kCodigosComunsSantander with 22, so
// the code given for it in CNAB 240 rests on the order in which cnab::CodigoPorLayout searches its
// tables.
const cnab::CodigoTipo kCodigos240Santander[] = {
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {24, toRetornoRetiradoDeCartorio},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
};

// The pairs of kTipos400Santander, searched by kind. toRetornoRecebimentoInstrucaoProtestar (25)
// and toRetornoRecebimentoInstrucaoSustarProtesto (26) also stand in the common table, as 19 and
// 20, so here too the search order decides the code.
const cnab::CodigoTipo kCodigos400Santander[] = {
    {24, toRetornoCustasCartorio},
    {17, toRetornoLiquidadoEmCartorio},
    {25, toRetornoRecebimentoInstrucaoProtestar},
    {26, toRetornoRecebimentoInstrucaoSustarProtesto},
    {35, toRetornoTituloDDAReconhecidoPagador},
    {36, toRetornoTituloDDANaoReconhecidoPagador},
    {37, toRetornoTituloDDARecusadoCIP},
};

// The pairs of kTiposComunsSantander without code 2: toRetornoRegistroConfirmado has no entry and
// gets its "02" from the default of TipoOcorrenciaToCod. Changing that default would change the
// code of a confirmed registration too.
const cnab::CodigoTipo kCodigosComunsSantander[] = {
    {13, toRetornoAbatimentoCancelado},
    {12, toRetornoAbatimentoConcedido},
    {30, toRetornoAlteracaoDadosRejeitados},
    {27, toRetornoAlteracaoUsoCedente},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoInstAgencia},
    {28, toRetornoDebitoTarifas},
    {21, toRetornoEncaminhadoACartorio},
    {23, toRetornoEntradaEmCartorio},
    {32, toRetornoIOFInvalido},
    {6, toRetornoLiquidado},
    {7, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante},
    {29, toRetornoOcorrenciasDoSacado},
    {15, toRetornoProtestado},
    {38, toRetornoRecebimentoInstrucaoNaoProtestar},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {3, toRetornoRegistroRecusado},
    {22, toRetornoRetiradoDeCartorio},
    {11, toRetornoTituloEmSer},
    {16, toRetornoTituloJaBaixado},
    {1, toRetornoTituloNaoExiste},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {14, toRetornoVencimentoAlterado},
};

// The texts carry their two-digit code at the front, so callers show them as they are. The codes
// are those of kTipos240Santander; a code added there needs a text here, or its description comes
// out empty or as a code without description.
const cnab::TextoCodigo kDescricoes240Santander[] = {
    {17, u"17-Liq. Após Baixa/Liq.Tít. não Registrado"},
    {24, u"24-Retirada de Cartório/Manutenção em Carteira"},
    {25, u"25-Protestado e Baixado"},
    {26, u"26-Instrução Rejeitada"},
    {51, u"51-Título DDA Reconhecido Pelo Sacado"},
    {52, u"52-Título DDA Não Reconhecido Pelo Sacado"},
    {53, u"53-Título DDA Recusado Pela CIP"},
};

// Holds the same seven codes as kTipos400Santander. Code 24 shows why the texts are split by
// layout: here it is "24-Custas de Cartório", in CNAB 240 "24-Retirada de Cartório/Manutenção em
// Carteira".
const cnab::TextoCodigo kDescricoes400Santander[] = {
    {17, u"17-Liquidado em Cartório"},
    {24, u"24-Custas de Cartório"},
    {25, u"25-Protestar Título"},
    {26, u"26-Sustar Protesto"},
    {35, u"35-Título DDA Reconhecido Pelo Sacado"},
    {36, u"36-Título DDA Não Reconhecido Pelo Sacado"},
    {37, u"37-Título DDA Recusado Pela CIP"},
};

// Covers each code of kTiposComunsSantander, code 2 included, which TipoOcorrenciaToDescricao
// needs for its default. DescricaoComumSantander hands out these texts as well, so a change of
// wording reaches its callers too.
const cnab::TextoCodigo kDescricoesComunsSantander[] = {
    {1, u"01-Título Não Existe"},
    {2, u"02-Entrada Tít.Confirmada"},
    {3, u"03-Entrada Tít.Rejeitada"},
    {4, u"04-Transf. de Carteira/Entrada"},
    {5, u"05-Transf. de Carteira/Baixa"},
    {6, u"06-Liquidação"},
    {7, u"07-Liquidação por Conta"},
    {8, u"08-Liquidação por Saldo"},
    {9, u"09-Baixa Automática"},
    {10, u"10-Tít.Baix.Conf.Instrução"},
    {11, u"11-Em Ser"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Prorrogação de Vencimento"},
    {15, u"15-Confirmação de Protesto"},
    {16, u"16-Tít.Já Baixado/Liquidado"},
    {19, u"19-Recebimento da Instrução Protesto"},
    {20, u"20-Recebimento da Instrução Não Protestar"},
    {21, u"21-Tít. Enviado a Cartório"},
    {22, u"22-Tít. Retirado de Cartório"},
    {23, u"23-Remessa a Cartório"},
    {27, u"27-Confirmação alt.de outros dados"},
    {28, u"28-Débito de tarifas e custas"},
    {29, u"29-Ocorrência do sacado"},
    {30, u"30-Alteração de dados rejeitada"},
    {32, u"32-Código IOF Inválido"},
    {38, u"38-Recebimento da Instrução Não Protestar"},
};

// Unlike the other text tables, these entries carry no number in front, so a caller that wants the
// code shown has to add it. The numbering is not continuous after 65: a code such as 66 has no
// text and gives an empty string.
const cnab::TextoCodigo kRejeicoes240Santander[] = {
    {1, u"Codigo do banco invalido"},
    {2, u"Codigo do registro detalhe invalido"},
    {3, u"Codigo do segmento invalido"},
    {4, u"Codigo do movimento nao permitido para carteira"},
    {5, u"Codigo de movimento invalido"},
    {6, u"Tipo/numero de inscricao do beneficiário invalidos"},
    {7, u"Agencia/Conta/DV invalido"},
    {8, u"Nosso numero invalido"},
    {9, u"Nosso numero duplicado"},
    {10, u"Carteira invalida"},
    {11, u"Forma de cadastramento do titulo invalido"},
    {12, u"Tipo de documento invalido"},
    {13, u"Identificacao da emissao do bloqueto invalida"},
    {14, u"Identificacao da distribuicao do bloqueto invalida"},
    {15, u"Caracteristicas da cobranca incompativeis"},
    {16, u"Data de vencimento invalida"},
    {17, u"Data de vencimento anterior a data de emissao"},
    {18, u"Vencimento fora do prazo de operacao"},
    {19, u"Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
    {20, u"Valor do titulo invalido"},
    {21, u"Especie do titulo invalida"},
    {22, u"Especie nao permitida para a carteira"},
    {23, u"Aceite invalido"},
    {24, u"Data da emissao invalida"},
    {25, u"Data da emissao posterior a data"},
    {26, u"Codigo de juros de mora invalido"},
    {27, u"Valor/Taxa de juros de mora invalido"},
    {28, u"Codigo do desconto invalido"},
    {29, u"Valor do desconto maior ou igual ao valor do titulo "},
    {30, u"Desconto a conceder nao confere"},
    {31, u"Concessao de desconto - ja existe desconto anterior"},
    {32, u"Valor do IOF invalido"},
    {33, u"Valor do abatimento invalido"},
    {34, u"Valor do abatimento maior ou igual ao valor do titulo"},
    {35, u"Abatimento a conceder nao confere"},
    {36, u"Concessao de abatimento - ja existe abatimento anterior"},
    {37, u"Codigo para protesto invalido"},
    {38, u"Prazo para protesto invalido"},
    {39, u"Pedido de protesto nao permitido para o titulo"},
    {40, u"Titulo com ordem de protesto emitida"},
    {41, u"Pedido de cancelamento/sustacao para titulos sem instrucao de protesto"},
    {42, u"Codigo para baixa/devolucao invalido"},
    {43, u"Prazo para baixa/devolucao invalido"},
    {44, u"Codigo da moeda invalido"},
    {45, u"Nome do pagador nao informado"},
    {46, u"Tipo/numero de inscricao do pagador invalidos"},
    {47, u"Endereco do pagador nao informado"},
    {48, u"CEP invalido"},
    {49, u"CEP sem praca de cobranca /nao localizado"},
    {50, u"CEP referente a um Banco Correspondente"},
    {51, u"CEP incompativel com a unidade da federacao"},
    {52, u"Unidade da federacao invalida"},
    {53, u"Tipo/numero de inscricao do sacador/avalista invalidos"},
    {54, u"Sacador/Avalista nao informado"},
    {55, u"Nosso numero no Banco Correspondente nao informado"},
    {56, u"Codigo do Banco Correspondente nao informado"},
    {57, u"Codigo da multa invalido"},
    {58, u"Data da multa invalida"},
    {59, u"Valor/Percentual da multa invalido"},
    {60, u"Movimento para titulo nao cadastrado"},
    {61, u"Alteracao da agencia cobradora/dv invalida"},
    {62, u"Tipo de impressao invalido"},
    {63, u"Entrada para titulo ja cadastrado"},
    {64, u"Numero da linha invalido"},
    {65, u"A espécie de título não permite a instrução"},
    {72, u"Entrada de título Sem Registro"},
    {90, u"Identificador/Quantidade de Parcelas de carnê invalido"},
    {92, u"Data de Desconto Inválida"},
};

// Reasons of a settlement, numbered apart from the rejections: reason 1 is "01-Por saldo" here and
// "Codigo do banco invalido" there. A payment at the notary's office is told by reason 8 in CNAB
// 240, where CNAB 400 has occurrence 17 for it.
const cnab::TextoCodigo kLiquidacoes240Santander[] = {
    {1, u"01-Por saldo"},
    {2, u"02-Por conta"},
    {3, u"03-No próprio banco"},
    {4, u"04-Compensação eletrônica"},
    {5, u"05-Compensação convencional"},
    {6, u"06-Arquivo magnético"},
    {7, u"07-Após feriado local"},
    {8, u"08-Em cartório"},
    {9, u"09-Pagamento Parcial"},
};

// One numbering for all kinds of occurrence in CNAB 400, so the lookup needs no kind. The codes go
// past 99, hence the three digits in front of each text. Numbers missing from the sequence, such
// as 23 or 40, get the "Outros Motivos" text from MotivoRejeicaoSantander.
const cnab::TextoCodigo kMotivos400Santander[] = {
    {1, u"001-NOSSO NUMERO NAO NUMERICO"},
    {2, u"002-VALOR DO ABATIMENTO NAO NUMERICO"},
    {3, u"003-DATA VENCIMENTO NAO NUMERICA"},
    {4, u"004-CONTA COBRANCA NAO NUMERICA"},
    {5, u"005-CODIGO DA CARTEIRA NAO NUMERICO"},
    {6, u"006-CODIGO DA CARTEIRA INVALIDO"},
    {7, u"007-ESPECIE DO DOCUMENTO INVALIDA"},
    {8, u"008-UNIDADE DE VALOR NAO NUMERICA"},
    {9, u"009-UNIDADE DE VALOR INVALIDA"},
    {10, u"010-CODIGO PRIMEIRA INSTRUCAO NAO NUMERICA"},
    {11, u"011-CODIGO SEGUNDA INSTRUCAO NAO NUMERICA"},
    {12, u"012-VALOR DO TITULO EM OUTRA UNIDADE"},
    {13, u"013-VALOR DO TITULO NAO NUMERICO"},
    {14, u"014-VALOR DE MORA NAO NUMERICO"},
    {15, u"015-DATA EMISSAO NÃO NUMERICA"},
    {16, u"016-DATA DE VENCIMENTO INVALIDA"},
    {17, u"017-CODIGO DA AGENCIA COBRADORA NAO NUMERICA"},
    {18, u"018-VALOR DO IOC NAO NUMERICO"},
    {19, u"019-NUMERO DO CEP NAO NUMERICO"},
    {20, u"020-TIPO INSCRICAO NAO NUMERICO"},
    {21, u"021-NUMERO DO CGC OU CPF NAO NUMERICO"},
    {22, u"022-CODIGO OCORRENCIA INVALIDO"},
    {24, u"024-TOTAL PARCELA NAO NUMERICO"},
    {25, u"025-VALOR DESCONTO NAO NUMERICO"},
    {26, u"026-CODIGO BANCO COBRADOR INVALIDO"},
    {27, u"027-NUMERO PARCELAS CARNE NAO NUMERICO"},
    {28, u"028-NUMERO PARCELAS CARNE ZERADO"},
    {29, u"029-VALOR DE MORA INVALIDO"},
    {30, u"030-DT VENC MENOR DE 15 DIAS DA DT PROCES"},
    {39, u"039-PERFIL NAO ACEITA TITULO EM BCO CORRESP"},
    {41, u"041-AGENCIA COBRADORA NAO ENCONTRADA"},
    {42, u"042-CONTA COBRANCA INVALIDA"},
    {43, u"043-NAO BAIXAR,  COMPL. INFORMADO INVALIDO"},
    {44, u"044-NAO PROTESTAR, COMPL. INFORMADO INVALIDO"},
    {45, u"045-QTD DE DIAS DE BAIXA NAO PREENCHIDO"},
    {46, u"046-QTD DE DIAS PROTESTO NAO PREENCHIDO"},
    {47, u"047-TOT PARC. INF. NAO BATE C/ QTD PARC GER"},
    {48, u"048-CARNE COM PARCELAS COM ERRO"},
    {49, u"049-SEU NUMERO NAO CONFERE COM O CARNE"},
    {51, u"051-TITULO NAO ENCONTRADO"},
    {52, u"052-OCOR.  NAO ACATADA, TITULO  LIQUIDADO"},
    {53, u"053-OCOR. NAO ACATADA, TITULO BAIXADO"},
    {54, u"054-TITULO COM ORDEM DE PROTESTO JA EMITIDA"},
    {55, u"055-OCOR. NAO ACATADA, TITULO JA PROTESTADO"},
    {56, u"056-OCOR. NAO ACATADA, TIT. NAO VENCIDO"},
    {57, u"057-CEP DO SACADO INCORRETO"},
    {58, u"058-CGC/CPF INCORRETO"},
    {59, u"059-INSTRUCAO ACEITA SO P/ COBRANCA SIMPLES"},
    {60, u"060-ESPECIE DOCUMENTO NAO PROTESTAVEL"},
    {61, u"061-CEDENTE SEM CARTA DE PROTESTO"},
    {62, u"062-SACADO NAO PROTESTAVEL"},
    {63, u"063-CEP NAO ENCONTRADO NA TABELA DE PRACAS"},
    {64, u"064-TIPO DE COBRANCA NAO PERMITE PROTESTO"},
    {65, u"065-PEDIDO SUSTACAO JA SOLICITADO"},
    {66, u"066-SUSTACAO PROTESTO FORA DE PRAZO"},
    {67, u"067-CLIENTE NAO TRANSMITE REG. DE OCORRENCIA"},
    {68, u"068-TIPO DE VENCIMENTO INVALIDO"},
    {69, u"069-PRODUTO DIFERENTE DE COBRANCA SIMPLES"},
    {70, u"070-DATA PRORROGACAO MENOR QUE DATA VENCTO"},
    {71, u"071-DATA ANTECIPACAO MAIOR QUE DATA VENCTO"},
    {72, u"072-DATA DOCUMENTO SUPERIOR A DATA INSTRUCAO"},
    {73, u"073-ABATIMENTO MAIOR/IGUAL AO VALOR TITULO"},
    {74, u"074-PRIM. DESCONTO MAIOR/IGUAL VALOR TITULO"},
    {75, u"075-SEG. DESCONTO MAIOR/IGUAL VALOR TITULO"},
    {76, u"076-TERC. DESCONTO MAIOR/IGUAL VALOR TITULO"},
    {77, u"077-DESC. POR ANTEC. MAIOR/IGUAL VLR TITULO"},
    {78, u"078-NAO EXISTE ABATIMENTO P/ CANCELAR"},
    {79, u"079-NAO EXISTE PRIM. DESCONTO P/ CANCELAR"},
    {80, u"080-NAO EXISTE SEG. DESCONTO P/ CANCELAR"},
    {81, u"081-NAO EXISTE TERC. DESCONTO P/ CANCELAR"},
    {82, u"082-NAO EXISTE DESC. POR ANTEC. P/ CANCELAR"},
    {84, u"084-JA EXISTE SEGUNDO DESCONTO"},
    {85, u"085-JA EXISTE TERCEIRO DESCONTO"},
    {86, u"086-DATA SEGUNDO DESCONTO INVALIDA"},
    {87, u"087-DATA TERCEIRO DESCONTO INVALIDA"},
    {89, u"089-DATA MULTA MENOR/IGUAL QUE VENCIMENTO"},
    {90, u"090-JA EXISTE DESCONTO POR DIA ANTECIPACAO"},
    {91, u"091-JA EXISTE CONCESSAO DE DESCONTO"},
    {92, u"092-NOSSO NUMERO JA CADASTRADO"},
    {93, u"093-VALOR DO TITULO NAO INFORMADO"},
    {94, u"094-VALOR TIT. EM OUTRA MOEDA NAO INFORMADO"},
    {95, u"095-PERFIL NAO ACEITA VALOR TITULO ZERADO"},
    {96, u"096-ESPECIE DOCTO NAO PERMITE PROTESTO"},
    {97, u"097-ESPECIE DOCTO NAO PERMITE IOC ZERADO"},
    {98, u"098-DATA EMISSAO INVALIDA"},
    {99, u"099-REGISTRO DUPLICADO NO MOVIMENTO DIÁRIO"},
    {100, u"100-DATA EMISSAO MAIOR QUE A DATA VENCIMENTO"},
    {101, u"101-NOME DO SACADO NÃO INFORMADO"},
    {102, u"102-ENDERECO DO SACADO NÃO INFORMADO"},
    {103, u"103-MUNICIPIO DO SACADO NAO INFORMADO"},
    {104, u"104-UNIDADE DA FEDERACAO NAO INFORMADA"},
    {105, u"105-TIPO INSCRICAO NÃO EXISTE"},
    {106, u"106-CGC/CPF NAO INFORMADO"},
    {107, u"107-UNIDADE DA FEDERACAO INCORRETA"},
    {108, u"108-DIGITO CGC/CPF INCORRETO"},
    {109, u"109-VALOR MORA TEM QUE SER ZERO (TIT = ZERO)"},
    {110, u"110-DATA PRIMEIRO DESCONTO INVALIDA"},
    {111, u"111-DATA  DESCONTO NAO NUMERICA"},
    {112, u"112-VALOR DESCONTO NAO INFORMADO"},
    {113, u"113-VALOR DESCONTO INVALIDO"},
    {114, u"114-VALOR ABATIMENTO NAO INFORMADO"},
    {115, u"115-VALOR ABATIMENTO MAIOR VALOR TITULO"},
    {116, u"116-DATA MULTA NAO NUMERICA"},
    {117, u"117-VALOR DESCONTO MAIOR VALOR TITULO"},
    {118, u"118-DATA MULTA NAO INFORMADA"},
    {119, u"119-DATA MULTA MAIOR QUE DATA DE VENCIMENTO"},
    {120, u"120-PERCENTUAL MULTA NAO NUMERICO"},
    {121, u"121-PERCENTUAL MULTA NAO INFORMADO"},
    {122, u"122-VALOR IOF MAIOR QUE VALOR TITULO"},
    {123, u"123-CEP DO SACADO NAO NUMERICO"},
    {124, u"124-CEP SACADO NAO ENCONTRADO"},
    {126, u"126-CODIGO P. BAIXA / DEVOL. INVALIDO"},
    {127, u"127-CODIGO P. BAIXA / DEVOL. NAO NUMERICA"},
    {128, u"128-CODIGO PROTESTO INVALIDO"},
    {129, u"129-ESPEC DE DOCUMENTO NAO NUMERICA"},
    {130, u"130-FORMA DE CADASTRAMENTO NAO NUMERICA"},
    {131, u"131-FORMA DE CADASTRAMENTO INVALIDA"},
    {132, u"132-FORMA CADAST. 2 INVALIDA PARA CARTEIRA 3"},
    {133, u"133-FORMA CADAST. 2 INVALIDA PARA CARTEIRA 4"},
    {134, u"134-CODIGO DO MOV. REMESSA NAO NUMERICO"},
    {135, u"135-CODIGO DO MOV. REMESSA INVALIDO"},
    {136, u"136-CODIGO BCO NA COMPENSACAO NAO NUMERICO"},
    {138, u"138-NUM. LOTE REMESSA(DETALHE) NAO NUMERICO"},
    {140, u"140-COD. SEQUEC.DO REG. DETALHE INVALIDO"},
    {141, u"141-NUM. SEQ. REG. DO LOTE NAO NUMERICO"},
    {142, u"142-NUM.AG.CEDENTE/DIG.NAO NUMERICO"},
    {144, u"144-TIPO DE DOCUMENTO NAO NUMERICO"},
    {145, u"145-TIPO DE DOCUMENTO INVALIDO"},
    {146, u"146-CODIGO P. PROTESTO NAO NUMERICO"},
    {147, u"147-QTDE DE DIAS P. PROTESTO INVALIDO"},
    {148, u"148-QTDE DE DIAS P. PROTESTO NAO NUMERICO"},
    {149, u"149-CODIGO DE MORA INVALIDO"},
    {150, u"150-CODIGO DE MORA NAO NUMERICO"},
    {151, u"151-VL.MORA IGUAL A ZEROS P. COD.MORA 1"},
    {152, u"152-VL. TAXA MORA IGUAL A ZEROS P.COD MORA 2"},
    {154, u"154-VL. MORA NAO NUMERICO P. COD MORA 2"},
    {155, u"155-VL. MORA INVALIDO P. COD.MORA 4"},
    {156, u"156-QTDE DIAS P.BAIXA/DEVOL. NAO NUMERICO"},
    {157, u"157-QTDE DIAS BAIXA/DEV. INVALIDO P. COD. 1"},
    {158, u"158-QTDE DIAS BAIXA/DEV. INVALIDO P.COD. 2"},
    {160, u"160-BAIRRO DO SACADO NAO INFORMADO"},
    {161, u"161-TIPO INSC.CPF/CGC SACADOR/AVAL.NAO NUM."},
    {162, u"162-INDICADOR DE CARNE NAO NUMERICO"},
    {163, u"163-NUM. TOTAL DE PARC.CARNE NAO NUMERICO"},
    {164, u"164-NUMERO DO PLANO NAO NUMERICO"},
    {165, u"165-INDICADOR DE PARCELAS CARNE INVALIDO"},
    {166, u"166-N.SEQ. PARCELA INV.P.INDIC. MAIOR 0"},
    {167, u"167-N. SEQ.PARCELA INV.P.INDIC.DIF.ZEROS"},
    {168, u"168-N.TOT.PARC.INV.P.INDIC. MAIOR ZEROS"},
    {169, u"169-NUM.TOT.PARC.INV.P.INDIC.DIFER.ZEROS"},
    {170, u"170-FORMA DE CADASTRAMENTO 2 INV.P.CART.5"},
    {199, u"199-TIPO INSC.CGC/CPF SACADOR.AVAL.INVAL."},
    {200, u"200-NUM.INSC.(CGC)SACADOR/AVAL.NAO NUMERICO"},
    {201, u"201-ALT. DO CONTR. PARTICIPANTE INVALIDO"},
    {202, u"202-ALT. DO SEU NUMERO INVALIDA"},
    {218, u"218-BCO COMPENSACAO NAO NUMERICO (D3Q)"},
    {219, u"219-BCO COMPENSACAO INVALIDO (D3Q)"},
    {220, u"220-NUM. DO LOTE REMESSA NAO NUMERICO(D3Q)"},
    {221, u"221-NUM. SEQ. REG. NO LOTE (D3Q)"},
    {222, u"222-TIPO INSC.SACADO NAO NUMERICO (D3Q)"},
    {223, u"223-TIPO INSC.SACADO INVALIDO (D3Q)"},
    {224, u"224-NUM.INSC.SACADO NAO NUMERICO (D3Q)"},
    {225, u"225-NUM.INSC.SAC.INV.P.TIPO INSC.0 E 9(D3Q)"},
    {226, u"226-NUM.BCO COMPENSACAO NAO NUMERICO (D3R)"},
    {228, u"228-NUM. LOTE REMESSA NAO NUMERICO (D3R)"},
    {229, u"229-NUM. SEQ. REG. LOTE NAO NUMERICO (D3R)"},
    {246, u"246-COD.BCO COMPENSACAO NAO NUMERICO (D3S)"},
    {247, u"247-COD. BANCO COMPENSACAO INVALIDO (D3S)"},
    {248, u"248-NUM.LOTE REMESSA NAO NUMERICO (D3S)"},
    {249, u"249-NUM.SEQ.DO REG.LOTE NAO NUMERICO (D3S)"},
    {250, u"250-NUM.IDENT.DE IMPRESSAO NAO NUMERICO(D3S)"},
    {251, u"251-NUM.IDENT.DE IMPRESSAO INVALIDO (D3S)"},
    {252, u"252-NUM.LINHA IMPRESSA NAO NUMERICO(D3S)"},
    {253, u"253-COD.MSG. P.REC. SAC. NAO NUMERICO (D3S)"},
    {254, u"254-COD.MSG.P.REC.SACADO INVALIDO(D3S)"},
    {258, u"258-VL.MORA NAO NUMERICO P.COD=4(D3P)"},
    {259, u"259-CAD.TXPERM.SK.INV.P.COD.MORA=4(D3P)"},
    {260, u"260-VL.TIT(REAL).INV.P.COD.MORA = 1(DEP)"},
    {261, u"261-VL.OUTROS INV.P.COD.MORA = 1(D3P)"},
};

}  // namespace

// The layout is taken from LayoutRemessa even though the code comes from a return, so that
// property has to match the file being read before this is called. With CNAB 240 set, 25 is a
// write-off by protest; otherwise it is the receipt of an instruction to protest.
TKvTipoOcorrencia TKvBancoSantander::CodOcorrenciaToTipo(int Codigo) {
  return cnab::TipoPorLayout(Boleto().LayoutRemessa == c240, kTipos240Santander, kTipos400Santander,
                             kTiposComunsSantander, Codigo);
}

// Not an exact inverse of CodOcorrenciaToTipo: where two codes share a kind, such as 19 and 25 in
// CNAB 400, one code comes back for both. Code that must keep what the bank sent has to keep the
// code itself, not rebuild it from the kind.
QString TKvBancoSantander::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  const int c = cnab::CodigoPorLayout(Boleto().LayoutRemessa == c240, kCodigos240Santander, kCodigos400Santander,
                                      kCodigosComunsSantander, Tipo);
  // A negative result means that neither table has the kind. It becomes "02", the code of a
  // confirmed entry, which is right for toRetornoRegistroConfirmado but is also what any unlisted
  // kind gets. The code is filled to two digits, so 6 gives "06".
  return c < 0 ? QStringLiteral("02") : InteiroComZeros(c, 2);
}

// Goes from the kind to its code and from the code to its text, so the description follows the
// layout: toRetornoTituloDDAReconhecidoPagador gives "51-Título DDA Reconhecido Pelo Sacado" in
// CNAB 240 and "35-Título DDA Reconhecido Pelo Sacado" in CNAB 400. A kind without a code gets the
// text of "02". For the text of a code actually read, use DescricaoCodigoLido.
QString TKvBancoSantander::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  qint64 codigo = 0;
  // The result of the read is not checked because TipoOcorrenciaToCod gives digits in each of its
  // branches.
  LeInteiro(TipoOcorrenciaToCod(Tipo), codigo);
  const char16_t* t = cnab::TextoPorLayout(Boleto().LayoutRemessa == c240, kDescricoes240Santander,
                                           kDescricoes400Santander, kDescricoesComunsSantander, int(codigo));
  return t ? QString::fromUtf16(t) : QString();
}

// Looks in the common table alone. Codes that depend on the layout, such as 17, 24, 25 and 26,
// give null here, so a caller has to resolve them first or handle the null. The text is a literal
// of the program: the caller must not free it.
const char16_t* TKvBancoSantander::DescricaoComumSantander(int Codigo) {
  return cnab::TextoDoCodigo(kDescricoesComunsSantander, Codigo);
}

// Passes the layout on as a flag, because the static function has no Boleto() to ask.
QString TKvBancoSantander::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  return MotivoRejeicaoSantander(Boleto().LayoutRemessa == c240, Tipo, Codigo);
}

// The same number has up to three meanings. Code 1 is "001-NOSSO NUMERO NAO NUMERICO" in CNAB 400;
// in CNAB 240 it is "Codigo do banco invalido" for a refused entry and "01-Por saldo" for a
// settlement. The layout is therefore settled first and the kind after it, and the kind has no
// effect in CNAB 400.
QString TKvBancoSantander::MotivoRejeicaoSantander(bool Cnab240, TKvTipoOcorrencia Tipo, int Codigo) {
  if (!Cnab240) {
    if (const char16_t* t = cnab::TextoDoCodigo(kMotivos400Santander, Codigo)) return QString::fromUtf16(t);
    const QString n = QString::number(Codigo);
    // An unknown code keeps its number in the text. The width is at least three but grows with the
    // number, so 1000 stays "1000 - Outros Motivos". A negative number is left unfilled, as
    // filling on the left would put characters before its sign: -5 gives "-5 - Outros Motivos".
    return (Codigo >= 0 ? PreencheEsquerda(n, qMax(3, int(n.size()))) : n) + QStringLiteral(" - Outros Motivos");
  }
  switch (Tipo) {
    // Refused commands and refused entries share the rejection table.
    case toRetornoComandoRecusado:
    case toRetornoRegistroRecusado: {
      const char16_t* t = cnab::TextoDoCodigo(kRejeicoes240Santander, Codigo);
      // A code without a text gives an empty string here and in the settlements below, without the
      // number, unlike CNAB 400. A caller that must not lose the code has to test for the empty
      // result.
      return t ? QString::fromUtf16(t) : QString();
    }
    // For a settlement the reason tells how the title was paid, not why something failed, so these
    // kinds must not reach the rejection table.
    case toRetornoLiquidado:
    case toRetornoLiquidadoEmCartorio:
    case toRetornoLiquidadoPorConta:
    case toRetornoLiquidadoSaldoRestante:
    case toRetornoLiquidadoSemRegistro: {
      const char16_t* t = cnab::TextoDoCodigo(kLiquidacoes240Santander, Codigo);
      return t ? QString::fromUtf16(t) : QString();
    }
    // The kinds outside the two groups have no reason table here, so the base handling of an
    // undescribed reason answers for them.
    default:
      return MotivoSemDescricao(Codigo);
  }
}

// Works from the code and not from the kind, so codes that share a kind keep their own texts: in
// CNAB 400, "19" gives "19-Recebimento da Instrução Protesto" and "25" gives "25-Protestar
// Título".
QString TKvBancoSantander::DescricaoCodigoLido(const QString& Codigo) {
  qint64 n = 0;
  // The order of the tests matters: n counts only once the digits were read, and the limit of 99
  // comes before the narrowing to int, so a long number cannot turn into a valid code. A code
  // whose kind is toRetornoOutrasOcorrencias is treated as unknown.
  if (LeDigitos(Codigo, n) && n <= 99 && CodOcorrenciaToTipo(int(n)) != toRetornoOutrasOcorrencias) {
    if (const char16_t* t = cnab::TextoPorLayout(Boleto().LayoutRemessa == c240, kDescricoes240Santander,
                                                 kDescricoes400Santander, kDescricoesComunsSantander, int(n)))
      return QString::fromUtf16(t);
  }
  // Reached by text that is not a number, by numbers above 99 and by codes without a kind or a
  // text. The code is repeated just as it was received: "51" in CNAB 400 gives "51 - Ocorrência
  // sem descrição".
  return Codigo + QStringLiteral(" - Ocorrência sem descrição");
}

// Takes no account of the layout, unlike the writing side. In CNAB 400 a discount written as "01"
// therefore comes back as toRemessaRegistrar.
TKvTipoOcorrencia TKvBancoSantander::CodOcorrenciaToTipoRemessa(int Codigo) {
  TKvTipoOcorrencia t = toRemessaRegistrar;
  // Code 1 and unknown codes end alike as a registration, so the result does not show that a code
  // was unknown.
  return cnab::TipoDoCodigo(kRemessaLidaSantander, Codigo, t) ? t : toRemessaRegistrar;
}

// Any layout other than c240 uses the CNAB 400 table. toRemessaAlterarOutrosDados shows the
// difference: "31" in CNAB 240 and "01" in CNAB 400.
QString TKvBancoSantander::TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) {
  const int c = Boleto().LayoutRemessa == c240 ? cnab::CodigoDoTipo(kRemessa240Santander, Tipo)
                                               : cnab::CodigoDoTipo(kRemessa400Santander, Tipo);
  // "01" is the registration itself, which is why toRemessaRegistrar needs no entry in the tables.
  // A kind the bank has no code for also goes out as "01", so a new instruction has to be added to
  // the table of each layout or it is sent as a registration.
  return c < 0 ? QStringLiteral("01") : InteiroComZeros(c, 2);
}

// Takes the code as a number, so "01" and "1" of a record are the same by the time they arrive
// here. The codes have gaps: 4 and 9 to 18 give an empty string.
QString TKvBancoSantander::CodigoToEspecieDoc(int Codigo) {
  switch (Codigo) {
    case 1:
      return QStringLiteral("DM");
    case 2:
      return QStringLiteral("NP");
    case 3:
      return QStringLiteral("NS");
    case 5:
      return QStringLiteral("RC");
    case 6:
      return QStringLiteral("DS");
    case 7:
      return QStringLiteral("LS");
    case 8:
      return QStringLiteral("BDP");
    case 19:
      return QStringLiteral("BCC");
    // Empty means that the code names no known kind of document; the caller decides whether to
    // keep what the title already had.
    default:
      return QString();
  }
}

}  // namespace kvboleto
