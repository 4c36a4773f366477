// Itaú's code tables: return occurrence codes and their kinds, the texts of the codes,
// the reasons by kind, the remittance movement codes both ways and the settlement
// channels of a CNAB 400 return. Texts exactly as the bank has them, en dashes and
// its slips of the pen included.
#include <iterator>

#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/banks/KvBancoItau.h"
#include "finance/boleto/banks/KvCnabBancos.h"

namespace kvboleto {

namespace {

// Translates the numeric and two-character codes that the bank uses into the library's
// TKvTipoOcorrencia kinds and Portuguese texts, and turns kinds back into codes. The constant
// tables hold the data and the TKvBancoItau methods search them, so supporting another code is
// usually a matter of adding a row. Return codes are split into rows for CNAB 240, rows for CNAB
// 400 and rows common to both, and Boleto().LayoutRemessa picks the set, so the layout has to be
// set before these methods are called. A return description is reached from kind to code to text,
// while a reason is reached by choosing a table from the kind and then searching it by number.
const cnab::CodigoTipo kOcorrencias400Itau[] = {
    {7, toRetornoLiquidadoParcialmente},
    {59, toRetornoBaixaCreditoCCAtravesSispag},
    {64, toRetornoEntradaConfirmadaRateioCredito},
    {65, toRetornoChequePendenteCompensacao},
    {69, toRetornoChequeDevolvido},
    {71, toRetornoEntradaRegistradaAguardandoAvaliacao},
    {72, toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp},
    {73, toRetornoConfirmacaoEntradaCobrancaSimples},
    {76, toRetornoChequeCompensado},
};

// Return codes passed to the lookups as the CNAB 240 set. Code 94 is listed neither here for CNAB
// 400 nor in the common table, so its kind belongs to the 240 layout alone. A row added here
// usually needs a partner in kDescricoes240Itau, because the description is found by code in a
// separate table.
const cnab::CodigoTipo kOcorrencias240Itau[] = {
    {94, toRetornoConfirmaRecebimentoInstrucaoNaoNegativar},
};

// Return codes valid for both layouts. The table is read in both directions, code to kind and kind
// to code, so a code and a kind should each appear once across this table and the layout table
// used with it; a repeated kind would make the code written back depend on search order. The
// numbering has holes, for example 22, 31, 49 and 50, so the row position can't stand in for the
// code.
const cnab::CodigoTipo kOcorrenciasComunsItau[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoAlteracaoDadosNovaEntrada},
    {5, toRetornoAlteracaoDadosBaixa},
    {6, toRetornoLiquidado},
    {8, toRetornoLiquidadoEmCartorio},
    {9, toRetornoBaixaSimples},
    {10, toRetornoBaixaPorTerSidoLiquidado},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixaRejeitada},
    {16, toRetornoInstrucaoRejeitada},
    {17, toRetornoAlteracaoDadosRejeitados},
    {18, toRetornoCobrancaContratual},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoRecebimentoInstrucaoNaoProtestar},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {25, toRetornoAlegacaoDoSacado},
    {26, toRetornoTarifaAvisoCobranca},
    {27, toRetornoTarifaExtratoPosicao},
    {28, toRetornoTarifaDeRelacaoDasLiquidacoes},
    {29, toRetornoTarifaDeManutencaoDeTitulosVencidos},
    {30, toRetornoDebitoTarifas},
    {32, toRetornoBaixaPorProtesto},
    {33, toRetornoCustasProtesto},
    {34, toRetornoCustasSustacao},
    {35, toRetornoCustasCartorioDistribuidor},
    {36, toRetornoCustasEdital},
    {37, toRetornoTarifaEmissaoBoletoEnvioDuplicata},
    {38, toRetornoTarifaInstrucao},
    {39, toRetornoTarifaOcorrencias},
    {40, toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata},
    {41, toRetornoDebitoMensalTarifasExtradoPosicao},
    {42, toRetornoDebitoMensalTarifasOutrasInstrucoes},
    {43, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos},
    {44, toRetornoDebitoMensalTarifasOutrasOcorrencias},
    {45, toRetornoDebitoMensalTarifasProtestos},
    {46, toRetornoDebitoMensalTarifasSustacaoProtestos},
    {47, toRetornoBaixaTransferenciaParaDesconto},
    {48, toRetornoCustasSustacaoJudicial},
    {51, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira},
    {52, toRetornoTarifaMensalBaixasCarteira},
    {53, toRetornoTarifaMensalBaixasBancosCorrespCarteira},
    {54, toRetornoTarifaMensalLiquidacoesCarteira},
    {55, toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira},
    {56, toRetornoCustasIrregularidade},
    {57, toRetornoInstrucaoCancelada},
    {60, toRetornoEntradaRejeitadaCarne},
    {61, toRetornoTarifaEmissaoAvisoMovimentacaoTitulos},
    {62, toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos},
    {63, toRetornoTituloSustadoJudicialmente},
    {74, toRetornoInstrucaoNegativacaoExpressaRejeitada},
    {75, toRetornoConfRecebimentoInstEntradaNegativacaoExpressa},
    {77, toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa},
    {78, toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa},
    {79, toRetornoNegativacaoExpressaInformacional},
    {80, toRetornoConfEntradaNegativacaoExpressaTarifa},
    {82, toRetornoConfCancelamentoNegativacaoExpressaTarifa},
    {83, toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa},
    {85, toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica},
    {86, toRetornoTarifaEmailCobrancaAtivaEletronica},
    {87, toRetornoTarifaSMSCobrancaAtivaEletronica},
    {88, toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica},
    {89, toRetornoTarifaMensalEmailCobrancaAtivaEletronica},
    {90, toRetornoTarifaMensalSMSCobrancaAtivaEletronica},
    {91, toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa},
    {92, toRetornoTarifaMensalCancelamentoNegativacaoExpressa},
    {93, toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao},
};

// Texts for the codes of kOcorrencias400Itau, with the same nine codes in the same order. The two
// tables are joined by code and not by position, so their order is free, but a code present in
// only one of them would give a kind without its text or a text without its kind.
const cnab::TextoCodigo kDescricoes400Itau[] = {
    {7, u"07-Liquidação Parcial – Cobrança Inteligente"},
    {59, u"59-Baixa Por Crédito em C/C Através do Sispag"},
    {64, u"64-Entrada Confirmada com Rateio de Crédito"},
    {65, u"65-Pagamento com Cheque – Aguardando Compensação"},
    {69, u"69-Cheque Devolvido"},
    {71, u"71-Entrada Registrada Aguardando Avaliação"},
    {72, u"72-Baixa Por Crédito em C/C Através do Sispag Sem Título Correspondente"},
    {73, u"73-Confirmação de Entrada na Cobrança Simples – Entrada não Aceita na Cobrança Contratual"},
    {76, u"76-Cheque Compensado"},
};

// Text partner of kOcorrencias240Itau. Like the other occurrence texts it already starts with its
// code, so a caller that also prints the code would show 94 twice.
const cnab::TextoCodigo kDescricoes240Itau[] = {
    {94, u"94-Confirma Recebimento de Instrução de não Negativar"},
};

// Texts for the codes common to both layouts. The two-digit code is part of each string, as in
// "06-Liquidação Normal". Code 7 is also in kDescricoes400Itau, there with an en dash and here
// with a hyphen, so under CNAB 400 the search order inside cnab::TextoPorLayout decides which
// spelling comes out. Treat the two strings as distinct when comparing or editing them.
const cnab::TextoCodigo kDescricoesComunsItau[] = {
    {2, u"02-Entrada Confirmada"},
    {3, u"03-Entrada Rejeitada"},
    {4, u"04-Alteração de Dados - Nova Entrada ou Alteração/Exclusão de Dados Acatada"},
    {5, u"05-Alteração de Dados - Baixa"},
    {6, u"06-Liquidação Normal"},
    {7, u"07-Liquidação Parcial - Cobrança Inteligente"},
    {8, u"08-Liquidação em Cartório"},
    {9, u"09-Baixa Simples"},
    {10, u"10-Baixa por ter sido Liquidado"},
    {11, u"11-Em Ser"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Vencimento Alterado"},
    {15, u"15-Baixas Rejeitadas"},
    {16, u"16-Instruções Rejeitadas"},
    {17, u"17-Alteração/Exclusão de Dados Rejeitados"},
    {18, u"18-Cobrança Contratual - Instruções/Alterações Rejeitadas/Pendentes"},
    {19, u"19-Confirma Recebimento de Instrução de Protesto"},
    {20, u"20-Confirma Recebimento de Instrução de Sustação de Protesto/Tarifa"},
    {21, u"21-Confirma Recebimento de Instrução de não Protestar"},
    {23, u"23-Título Enviado A Cartório/Tarifa"},
    {24, u"24-Instrução de Protesto Rejeitada / Sustada / Pendente"},
    {25, u"25-Alegações do Pagador"},
    {26, u"26-Tarifa de Aviso de Cobrança"},
    {27, u"27-Tarifa de Extrato Posição"},
    {28, u"28-Tarifa de Relação das Liquidações"},
    {29, u"29-Tarifa de Manutenção de Títulos Vencidos"},
    {30, u"30-Débito Mensal de Tarifas"},
    {32, u"32-Baixa por ter sido Protestado"},
    {33, u"33-Custas de Protesto"},
    {34, u"34-Custas de Sustação"},
    {35, u"35-Custas de Cartório Distribuidor"},
    {36, u"36-Custas de Edital"},
    {37, u"37-Tarifa de Emissão de Boleto/Tarifa de Envio de Duplicata"},
    {38, u"38-Tarifa de Instrução"},
    {39, u"39-Tarifa de Ocorrências"},
    {40, u"40-Tarifa Mensal de Emissão de Boleto/Tarifa Mensal de Envio De Duplicata"},
    {41, u"41-Débito Mensal de Tarifas - Extrato de Posição"},
    {42, u"42-Débito Mensal de Tarifas - Outras Instruções"},
    {43, u"43-Débito Mensal de Tarifas - Manutenção de Títulos Vencidos"},
    {44, u"44-Débito Mensal de Tarifas - Outras Ocorrências"},
    {45, u"45-Débito Mensal de Tarifas - Protesto"},
    {46, u"46-Débito Mensal de Tarifas - Sustação de Protesto"},
    {47, u"47-Baixa com Transferência para Desconto"},
    {48, u"48-Custas de Sustação Judicial"},
    {51, u"51-Tarifa Mensal Referente a Entradas Bancos Correspondentes na Carteira"},
    {52, u"52-Tarifa Mensal Baixas na Carteira"},
    {53, u"53-Tarifa Mensal Baixas em Bancos Correspondentes na Carteira"},
    {54, u"54-Tarifa Mensal de Liquidações na Carteira"},
    {55, u"55-Tarifa Mensal de Liquidações em Bancos Correspondentes na Carteira"},
    {56, u"56-Custas de Irregularidade"},
    {57, u"57-Instrução Cancelada"},
    {60, u"60-Entrada Rejeitada Carnê"},
    {61, u"61-Tarifa Emissão Aviso de Movimentação de Títulos"},
    {62, u"62-Débito Mensal de Tarifa - Aviso de Movimentação de Títulos"},
    {63, u"63-Título Sustado Judicialmente"},
    {74, u"74-Instrução de Negativação Expressa Rejeitada"},
    {75, u"75-Confirmação de Recebimento de Instrução de Entrada em Negativação Expressa"},
    {77, u"77-Confirmação de Recebimento de Instrução de Exclusão de Entrada em Negativação Expressa"},
    {78, u"78-Confirmação de Recebimento de Instrução de Cancelamento de Negativação Expressa"},
    {79, u"79-Negativação Expressa Informacional"},
    {80, u"80-Confirmação de Entrada em Negativação Expressa – Tarifa"},
    {82, u"82-Confirmação do Cancelamento de Negativação Expressa – Tarifa"},
    {83, u"83-Confirmação de Exclusão de Entrada em Negativação Expressa Por Liquidação – Tarifa"},
    {85, u"85-Tarifa Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
    {86, u"86-Tarifa Email Cobrança Ativa Eletrônica"},
    {87, u"87-Tarifa SMS Cobrança Ativa Eletrônica"},
    {88, u"88-Tarifa Mensal Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
    {89, u"89-Tarifa Mensal Email Cobrança Ativa Eletrônica"},
    {90, u"90-Tarifa Mensal SMS Cobrança Ativa Eletrônica"},
    {91, u"91-Tarifa Mensal de Exclusão de Entrada de Negativação Expressa"},
    {92, u"92-Tarifa Mensal de Cancelamento de Negativação Expressa"},
    {93, u"93-Tarifa Mensal de Exclusão de Negativação Expressa Por Liquidação"},
};

// Reasons used for toRetornoAlegacaoDoSacado, return code 25. The codes have four digits, so the
// caller must pass the whole number, such as 1339, and not two halves. Some texts are unfinished
// sentences: 1313 ends in "PARA", and 1461, 1479, 1487, 1495 and 1503 end in a colon. The date or
// amount that would complete them isn't added here, so a caller that wants it has to append it.
const cnab::TextoCodigo kMotivosAlegacaoDoSacadoItau[] = {
    {1313, u"SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"},
    {1321, u"SOLICITA A DISPENSA DOS JUROS DE MORA"},
    {1339, u"NÃO RECEBEU A MERCADORIA"},
    {1347, u"A MERCADORIA CHEGOU ATRASADA"},
    {1354, u"A MERCADORIA CHEGOU AVARIADA"},
    {1362, u"A MERCADORIA CHEGOU INCOMPLETA"},
    {1370, u"A MERCADORIA NÃO CONFERE COM O PEDIDO"},
    {1388, u"A MERCADORIA ESTÁ À DISPOSIÇÃO"},
    {1396, u"DEVOLVEU A MERCADORIA"},
    {1404, u"NÃO RECEBEU A FATURA"},
    {1412, u"A FATURA ESTÁ EM DESACORDO COM A NOTA FISCAL"},
    {1420, u"O PEDIDO DE COMPRA FOI CANCELADO"},
    {1438, u"A DUPLICATA FOI CANCELADA"},
    {1446, u"QUE NADA DEVE OU COMPROU"},
    {1453, u"QUE MANTÉM ENTENDIMENTOS COM O SACADOR"},
    {1461, u"QUE PAGARÁ O TÍTULO EM:"},
    {1479, u"QUE PAGOU O TÍTULO DIRETAMENTE AO CEDENTE EM:"},
    {1487, u"QUE PAGARÁ O TÍTULO DIRETAMENTE AO CEDENTE EM:"},
    {1495, u"QUE O VENCIMENTO CORRETO É:"},
    {1503, u"QUE TEM DESCONTO OU ABATIMENTO DE:"},
    {1719, u"SACADO NÃO FOI LOCALIZADO; CONFIRMAR ENDEREÇO"},
    {1727, u"SACADO ESTÁ EM REGIME DE CONCORDATA"},
    {1735, u"SACADO ESTÁ EM REGIME DE FALÊNCIA"},
    {1750, u"SACADO SE RECUSA A PAGAR JUROS BANCÁRIOS"},
    {1768, u"SACADO SE RECUSA A PAGAR COMISSÃO DE PERMANÊNCIA"},
    {1776, u"NÃO FOI POSSÍVEL A ENTREGA DO BLOQUETO AO SACADO"},
    {1784, u"BLOQUETO NÃO ENTREGUE, MUDOU-SE/DESCONHECIDO"},
    {1792, u"BLOQUETO NÃO ENTREGUE, CEP ERRADO/INCOMPLETO"},
    {1800, u"BLOQUETO NÃO ENTREGUE, NÚMERO NÃO EXISTE/ENDEREÇO INCOMPLETO"},
    {1818, u"BLOQUETO NÃO RETIRADO PELO SACADO. REENVIADO PELO CORREIO"},
    {1826, u"ENDEREÇO DE E-MAIL INVÁLIDO. BLOQUETO ENVIADO PELO CORREIO"},
    {1834, u"BOLETO DDA, DIVIDA RECONHECIDA PELO PAGADOR"},
    {1842, u"BOLETO DDA, DIVIDA NÃO RECONHECIDA PELO PAGADOR"},
};

// Reasons used for toRetornoAlteracaoDadosRejeitados, return code 17. A reason number has meaning
// only together with its kind: 57 here is a due date less than 15 days away, while 57 in
// kMotivosRegistroRecusadoItau concerns a CEP and a due date under 8 days. This is why the reason
// tables can't be merged into one list.
const cnab::TextoCodigo kMotivosAlteracaoDadosRejeitadosItau[] = {
    {2, u"AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {4, u"SIGLA DO ESTADO INVÁLIDA"},
    {5, u"DATA DE VENCIMENTO INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {6, u"VALOR DO TÍTULO COM OUTRA ALTERAÇÃO SIMULTÂNEA"},
    {8, u"NOME DO SACADO COM O MESMO CONTEÚDO"},
    {9, u"AGÊNCIA/CONTA INCORRETA"},
    {11, u"CEP INVÁLIDO"},
    {12, u"NÚMERO INSCRIÇÃO INVÁLIDO DO SACADOR AVALISTA"},
    {13, u"SEU NÚMERO COM O MESMO CONTEÚDO"},
    {16, u"ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADA"},
    {20, u"ESPÉCIE INVÁLIDA"},
    {21, u"AGÊNCIA COBRADORA NÃO CONSTA NO CADASTRO DE DEPOSITÁRIA OU EM ENCERRAMENTO"},
    {23, u"DATA DE EMISSÃO DO TÍTULO INVÁLIDA OU COM MESMO CONTEÚDO"},
    {41, u"CAMPO ACEITE INVÁLIDO OU COM MESMO CONTEÚDO"},
    {42, u"ALTERAÇÃO INVÁLIDA PARA TÍTULO VENCIDO"},
    {43, u"ALTERAÇÃO BLOQUEADA – VENCIMENTO JÁ ALTERADO"},
    {53, u"INSTRUÇÃO COM O MESMO CONTEÚDO"},
    {54, u"DATA VENCIMENTO PARA BANCOS CORRESPONDENTES INFERIOR AO ACEITO PELO BANCO"},
    {55, u"ALTERAÇÕES IGUAIS PARA O MESMO CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)"},
    {56, u"CGC/CPF INVÁLIDO NÃO NUMÉRICO OU ZERADO"},
    {57, u"PRAZO DE VENCIMENTO INFERIOR A 15 DIAS"},
    {60, u"VALOR DE IOF - ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE N.S. - MOEDA VARIÁVEL"},
    {61, u"TÍTULO JÁ BAIXADO OU LIQUIDADO OU NÃO EXISTE TÍTULO CORRESPONDENTE NO SISTEMA"},
    {66, u"ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE NOTAS DE SEGUROS - MOEDA VARIÁVEL"},
    {67, u"NOME INVÁLIDO DO SACADOR AVALISTA"},
    {72, u"ENDEREÇO INVÁLIDO – SACADOR AVALISTA"},
    {73, u"BAIRRO INVÁLIDO – SACADOR AVALISTA"},
    {74, u"CIDADE INVÁLIDA – SACADOR AVALISTA"},
    {75, u"SIGLA ESTADO INVÁLIDO – SACADOR AVALISTA"},
    {76, u"CEP INVÁLIDO – SACADOR AVALISTA"},
    {81, u"ALTERAÇÃO BLOQUEADA - TÍTULO COM PROTESTO"},
    {87, u"ALTERAÇÃO BLOQUEADA – TÍTULO COM RATEIO DE CRÉDITO"},
};

// Reasons used for toRetornoBaixaRejeitada, return code 15. Codes 5 and 6 tell apart a title that
// was already written off or settled from one that the system doesn't hold, and 7 is the
// short-term collection variant of 6, so these rows aren't duplicates of one another.
const cnab::TextoCodigo kMotivosBaixaRejeitadaItau[] = {
    {1, u"CARTEIRA/Nº NÚMERO NÃO NUMÉRICO"},
    {4, u"NOSSO NÚMERO EM DUPLICIDADE NUM MESMO MOVIMENTO"},
    {5, u"SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
    {6, u"SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {7, u"COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {8, u"SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING"},
    {10, u"VALOR DO TITULO FAZ PARTE DE GARANTIA DE EMPRESTIMO"},
    {11, u"PAGO ATRAVÉS DO SISPAG POR CRÉDITO EM C/C E NÃO BAIXADO"},
};

// Reasons used for toRetornoChequeDevolvido, a kind that only the CNAB 400 table produces, from
// code 69. Each text also says whether the cheque may be presented again, SIM or NÃO, and that
// answer exists nowhere else as a separate value. Texts 43 and 49 quote other codes of this same
// table: 43 names 21, 22, 23, 24, 31 and 34, all marked SIM, and 49 names eleven codes all marked
// NÃO. Changing a code or its answer therefore affects those two texts as well.
const cnab::TextoCodigo kMotivosChequeDevolvidoItau[] = {
    {11, u"CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {12, u"CHEQUE SEM FUNDOS - SEGUNDA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO "},
    {13, u"CONTA ENCERRADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {14, u"PRÁTICA ESPÚRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {20, u"FOLHA DE CHEQUE CANCELADA POR SOLICITAÇÃO DO CORRENTISTA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {21,
     u"CONTRA-ORDEM (OU REVOGAÇÃO) OU OPOSIÇÃO (OU SUSTAÇÃO) AO PAGAMENTO PELO EMITENTE OU PELO PORTADOR - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {22, u"DIVERGÊNCIA OU INSUFICIÊNCIA DE ASSINATURAb - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {23,
     u"CHEQUES EMITIDOS POR ENTIDADES E ÓRGÃOS DA ADMINISTRAÇÃO PÚBLICA FEDERAL DIRETA E INDIRETA, EM DESACORDO COM OS REQUISITOS CONSTANTES DO ARTIGO 74, § 2º, DO DECRETO-LEI Nº 200, DE 25.02.1967. - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {24, u"BLOQUEIO JUDICIAL OU DETERMINAÇÃO DO BANCO CENTRAL DO BRASIL - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {25, u"CANCELAMENTO DE TALONÁRIO PELO BANCO SACADO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {28,
     u"CONTRA-ORDEM (OU REVOGAÇÃO) OU OPOSIÇÃO (OU SUSTAÇÃO) AO PAGAMENTO OCASIONADA POR FURTO OU ROUBO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {29,
     u"CHEQUE BLOQUEADO POR FALTA DE CONFIRMAÇÃO DO RECEBIMENTO DO TALONÁRIO PELO CORRENTISTA - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {30, u"FURTO OU ROUBO DE MALOTES - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {31,
     u"ERRO FORMAL (SEM DATA DE EMISSÃO, COM O MÊS GRAFADO NUMERICAMENTE, AUSÊNCIA DE ASSINATURA, NÃO-REGISTRO DO VALOR POR EXTENSO) - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {32, u"AUSÊNCIA OU IRREGULARIDADE NA APLICAÇÃO DO CARIMBO DE COMPENSAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {33, u"DIVERGÊNCIA DE ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {34,
     u"CHEQUE APRESENTADO POR ESTABELECIMENTO BANCÁRIO QUE NÃO O INDICADO NO CRUZAMENTO EM PRETO, SEM O ENDOSSO-MANDATO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {35,
     u"CHEQUE FRAUDADO, EMITIDO SEM PRÉVIO CONTROLE OU RESPONSABILIDADE DO ESTABELECIMENTO BANCÁRIO (\"CHEQUE UNIVERSAL\"), OU AINDA COM ADULTERAÇÃO DA PRAÇA SACADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {36, u"CHEQUE EMITIDO COM MAIS DE UM ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {40, u"MOEDA INVÁLIDA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {41, u"CHEQUE APRESENTADO A BANCO QUE NÃO O SACADO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {42,
     u"CHEQUE NÃO-COMPENSÁVEL NA SESSÃO OU SISTEMA DE COMPENSAÇÃO EM QUE FOI APRESENTADO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {43,
     u"CHEQUE, DEVOLVIDO ANTERIORMENTE PELOS MOTIVOS 21, 22, 23, 24, 31 OU 34, NÃO-PASSÍVEL DE REAPRESENTAÇÃO EM VIRTUDE DE PERSISTIR O MOTIVO DA DEVOLUÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {44, u"CHEQUE PRESCRITO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {45,
     u"CHEQUE EMITIDO POR ENTIDADE OBRIGADA A REALIZAR MOVIMENTAÇÃO E UTILIZAÇÃO DE RECURSOS FINANCEIROS DO TESOURO NACIONAL MEDIANTE ORDEM BANCÁRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {48,
     u"CHEQUE DE VALOR SUPERIOR AO ESTABELECIDO, EMITIDO SEM A IDENTIFICAÇÃO DO BENEFICIÁRIO, DEVENDO SER DEVOLVIDO A QUALQUER TEMPO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {49,
     u"REMESSA NULA, CARACTERIZADA PELA REAPRESENTAÇÃO DE CHEQUE DEVOLVIDO PELOS MOTIVOS 12, 13, 14, 20, 25, 28, 30, 35, 43, 44 E 45, PODENDO A SUA DEVOLUÇÃO OCORRER A QUALQUER TEMPO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
};

// Reasons used for toRetornoCobrancaContratual, return code 18. Not every row is a refusal: 42
// confirms that the instruction was received and is awaiting analysis, so finding a reason here
// doesn't by itself mean that the instruction failed. Number 42 has other meanings in other
// tables, such as an overdue title in kMotivosAlteracaoDadosRejeitadosItau.
const cnab::TextoCodigo kMotivosCobrancaContratualItau[] = {
    {16, u"ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
    {40, u"NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS"},
    {41, u"AUTOMATICAMENTE REJEITADA"},
    {42, u"CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},
};

// Reasons shared by toRetornoRegistroRecusado, return code 3, and toRetornoEntradaRejeitadaCarne,
// return code 60, so an edit changes the answer for both kinds. The name of the rejected field is
// part of the text, as in 68, "CARTEIRA -CARTEIRA INVÁLIDA", and isn't available on its own.
// Limits quoted in the texts, such as 10.000.000,00 in 7 or 30 accounts in 80, are wording only;
// nothing here checks a title against them.
const cnab::TextoCodigo kMotivosRegistroRecusadoItau[] = {
    {3, u"AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
    {4, u"ESTADO -SIGLA DO ESTADO INVÁLIDA"},
    {5, u"DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
    {7, u"VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
    {8, u"NOME DO SACADO -NÃO INFORMADO OU DESLOCADO"},
    {9, u"AGENCIA/CONTA -AGÊNCIA ENCERRADA"},
    {10, u"LOGRADOURO -NÃO INFORMADO OU DESLOCADO"},
    {11, u"CEP -CEP NÃO NUMÉRICO"},
    {12, u"SACADOR / AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
    {13, u"ESTADO/CEP -CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {14, u"NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    {15, u"NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
    {18, u"DATA DE ENTRADA -DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA"},
    {19, u"OCORRÊNCIA -OCORRÊNCIA INVÁLIDA"},
    {21,
     u"AG. COBRADORA - CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE/ESTADO DA AGÊNCIA DIFERENTE DO ESTADO DO SACADO/AG. COBRADORA NÃO CONSTA NO CADASTRO OU ENCERRANDO"},
    {22, u"CARTEIRA -CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)"},
    {26, u"AGÊNCIA/CONTA -AGÊNCIA/CONTA NÃO LIBERADA PARA OPERAR COM COBRANÇA"},
    {27, u"CNPJ INAPTO -CNPJ DO CEDENTE INAPTO"},
    {29, u"CÓDIGO EMPRESA -CATEGORIA DA CONTA INVÁLIDA"},
    {30, u"ENTRADA BLOQUEADA -ENTRADAS BLOQUEADAS, CONTA SUSPENSA EM COBRANÇA"},
    {31, u"AGÊNCIA/CONTA -CONTA NÃO TEM PERMISSÃO PARA PROTESTAR (CONTATE SEU GERENTE)"},
    {35, u"VALOR DO IOF -IOF MAIOR QUE 5%"},
    {36, u"QTDADE DE MOEDA -QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO"},
    {37, u"CNPJ/CPF DO SACADO -NÃO NUMÉRICO OU IGUAL A ZEROS"},
    {42, u"NOSSO NÚMERO -NOSSO NÚMERO FORA DE FAIXA"},
    {52, u"AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE"},
    {53, u"AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE - COBRANÇA MENSAGEM"},
    {54, u"DATA DE VENCTO -BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS"},
    {55, u"DEP/BCO CORRESP -CEP NÃO PERTENCE À DEPOSITÁRIA INFORMADA"},
    {56, u"DT VENCTO/BCO CORRESP -VENCTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA"},
    {57, u"DATA DE VENCTO -CEP SÓ DEPOSITÁRIA BCO DO BRASIL COM VENCTO INFERIOR A 8 DIAS"},
    {60, u"ABATIMENTO -VALOR DO ABATIMENTO INVÁLIDO"},
    {61, u"JUROS DE MORA -JUROS DE MORA MAIOR QUE O PERMITIDO"},
    {62, u"DESCONTO -VALOR DO DESCONTO MAIOR QUE VALOR DO TÍTULO"},
    {63, u"DESCONTO DE ANTECIPAÇÃO -VALOR DA IMPORTÂNCIA POR DIA DE DESCONTO (IDD) NÃO PERMITIDO"},
    {64, u"DATA DE EMISSÃO -DATA DE EMISSÃO DO TÍTULO INVÁLIDA"},
    {65, u"TAXA FINANCTO -TAXA INVÁLIDA (VENDOR)"},
    {66, u"DATA DE VENCTO -INVALIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)"},
    {67, u"VALOR/QTIDADE -VALOR DO TÍTULO/QUANTIDADE DE MOEDA INVÁLIDO"},
    {68, u"CARTEIRA -CARTEIRA INVÁLIDA"},
    {69, u"CARTEIRA -CARTEIRA INVÁLIDA PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {70, u"AGÊNCIA/CONTA -CEDENTE NÃO CADASTRADO PARA FAZER RATEIO DE CRÉDITO"},
    {78, u"AGÊNCIA/CONTA -DUPLICIDADE DE AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO DE CRÉDITO"},
    {80,
     u"AGÊNCIA/CONTA -QUANTIDADE DE CONTAS BENEFICIÁRIAS DO RATEIO MAIOR DO QUE O PERMITIDO (MÁXIMO DE 30 CONTAS POR TÍTULO)"},
    {81, u"AGÊNCIA/CONTA -CONTA PARA RATEIO DE CRÉDITO INVÁLIDA / NÃO PERTENCE AO ITAÚ"},
    {82, u"DESCONTO/ABATI-MENTO -DESCONTO/ABATIMENTO NÃO PERMITIDO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {83, u"VALOR DO TÍTULO -VALOR DO TÍTULO MENOR QUE A SOMA DOS VALORES ESTIPULADOS PARA RATEIO"},
    {84, u"AGÊNCIA/CONTA -AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO É A CENTRALIZADORA DE CRÉDITO DO CEDENTE"},
    {85, u"AGÊNCIA/CONTA -AGÊNCIA/CONTA DO CEDENTE É CONTRATUAL / RATEIO DE CRÉDITO NÃO PERMITIDO"},
    {86, u"TIPO DE VALOR -CÓDIGO DO TIPO DE VALOR INVÁLIDO / NÃO PREVISTO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {87, u"AGÊNCIA/CONTA -REGISTRO TIPO 4 SEM INFORMAÇÃO DE AGÊNCIAS/CONTAS BENEFICIÁRIAS DO RATEIO"},
    {90, u"NRO DA LINHA -COBRANÇA MENSAGEM - NÚMERO DA LINHA DA MENSAGEM INVÁLIDO"},
    {91, u"DAC -DAC AGÊNCIA / CONTA CORRENTE INVÁLIDO"},
    {92, u"DAC -DAC AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO INVÁLIDO"},
    {93, u"ESTADO -SIGLA ESTADO INVÁLIDA"},
    {94, u"ESTADO -SIGLA ESTADA INCOMPATÍVEL COM CEP DO SACADO"},
    {95, u"CEP -CEP DO SACADO NÃO NUMÉRICO OU INVÁLIDO"},
    {96, u"ENDEREÇO -ENDEREÇO / NOME / CIDADE SACADO INVÁLIDO"},
    {97, u"SEM MENSAGEM -COBRANÇA MENSAGEM SEM MENSAGEM (SÓ DE CAMPOS FIXOS), PORÉM COM REGISTRO DO TIPO 7 OU 8"},
    {98, u"FLASH INVÁLIDO -REGISTRO MENSAGEM SEM FLASH CADASTRADO OU FLASH INFORMADO DIFERENTE DO CADASTRADO"},
    {99, u"FLASH INVÁLIDO -CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE"},
};

// Reasons used for toRetornoInstrucaoCancelada, return code 57. The two texts name an instruction
// and not a cause, so they read as a complement to the occurrence text rather than as an
// explanation of it.
const cnab::TextoCodigo kMotivosInstrucaoCanceladaItau[] = {
    {1156, u"NÃO PROTESTAR"},
    {2261, u"DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},
};

// Reasons used for toRetornoInstrucaoNegativacaoExpressaRejeitada, return code 74. Their numbers
// are interleaved with those of kMotivosNegativacaoExpressaInformacionalItau: 6031 is here, 6049
// to 6155 are there, and 6163 is here again. A range test can't tell the two groups apart, so the
// kind has to select the table.
const cnab::TextoCodigo kMotivosInstrucaoNegativacaoExpressaRejeitadaItau[] = {
    {6007, u"INCLUSÃO BLOQUEADA FACE A DETERMINAÇÃO JUDICIAL"},
    {6015, u"INCONSISTÊNCIAS NAS INFORMAÇÕES DE ENDEREÇO"},
    {6023, u"TÍTULO JÁ DECURSADO"},
    {6031, u"INCLUSÃO CONDICIONADA A APRESENTAÇÃO DE DOCUMENTO DE DÍVIDA"},
    {6163, u"EXCLUSÃO NÃO PERMITIDA, REGISTRO SUSPENSO"},
    {6171, u"EXCLUSÃO PARA REGISTRO INEXISTENTE"},
    {6379, u"REJEIÇÃO POR DADO(S) INCONSISTENTE(S)"},
};

// Reasons used for toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, return code 24. As the
// kind covers rejected, suspended and pending protests, the texts mix all three, for example 3244
// for a suspended one and 3137 for a wait of one working day. Accents are present in some rows and
// absent in others, so a search by wording should not depend on them; the lookup goes by number.
const cnab::TextoCodigo kMotivosInstrucaoProtestoRejeitadaSustadaOuPendenteItau[] = {
    {1610, u"DOCUMENTAÇÃO SOLICITADA AO CEDENTE"},
    {3103, u"INSUFICIENCIA DE DADOS NO MODELO 4006"},
    {3111, u"SUSTAÇÃO SOLICITADA AG. CEDENTE"},
    {3129, u"TITULO NAO ENVIADO A CARTORIO"},
    {3137, u"AGUARDAR UM DIA UTIL APOS O VENCTO PARA PROTESTAR"},
    {3145, u"DM/DMI SEM COMPROVANTE AUTENTICADO OU DECLARACAO"},
    {3152, u"FALTA CONTRATO DE SERV(AG.CED:ENVIAR)"},
    {3160, u"NOME DO PAGADOR INCOMPLETO/INCORRETO"},
    {3178, u"NOME DO BENEFICIÁRIO INCOMPLETO/INCORRETO"},
    {3186, u"NOME DO SACADOR INCOMPLETO/INCORRETO"},
    {3194, u"TIT ACEITO: IDENTIF ASSINANTE DO CHEQ"},
    {3202, u"TIT ACEITO: RASURADO OU RASGADO"},
    {3210, u"TIT ACEITO: FALTA TIT.(AG.CED:ENVIAR)"},
    {3228, u"ATOS DA CORREGEDORIA ESTADUAL"},
    {3236, u"NAO FOI POSSIVEL EFETUAR O PROTESTO"},
    {3244, u"PROTESTO SUSTADO / CEDENTE NÃO ENTREGOU A DOCUMENTAÇÃO"},
    {3251, u"DOCUMENTACAO IRREGULAR"},
    {3269, u"DATA DE EMISSÃO DO TÍTULO INVÁLIDA/IRREGULAR"},
    {3277, u"ESPECIE INVALIDA PARA PROTESTO"},
    {3285, u"PRAÇA NÃO ATENDIDA PELA REDE BANCÁRIA"},
    {3293, u"CENTRALIZADORA DE PROTESTO NAO RECEBEU A DOCUMENTACAO"},
    {3301, u"CGC/CPF DO SACADO INVÁLIDO/INCORRETO"},
    {3319, u"SACADOR/AVALISTA E PESSOA FÍSICA"},
    {3327, u"CEP DO SACADO INCORRETO"},
    {3335, u"DEPOSITÁRIA INCOMPATÍVEL COM CEP DO SACADO"},
    {3343, u"CGC/CPF SACADOR INVALIDO/INCORRETO"},
    {3350, u"ENDEREÇO DO SACADO INSUFICIENTE"},
    {3368, u"PRAÇA PAGTO INCOMPATÍVEL COM ENDEREÇO"},
    {3376, u"FALTA NÚMERO/ESPÉCIE DO TÍTULO"},
    {3384, u"TÍTULO ACEITO S/ ASSINATURA DO SACADOR"},
    {3392, u"TÍTULO ACEITO S/ ENDOSSO CEDENTE OU IRREGULAR"},
    {3400, u"TÍTULO SEM LOCAL OU DATA DE EMISSÃO"},
    {3418, u"TÍTULO ACEITO COM VALOR EXTENSO DIFERENTE DO NUMÉRICO"},
    {3426, u"TÍTULO ACEITO DEFINIR ESPÉCIE DA DUPLICATA"},
    {3434, u"DATA EMISSÃO POSTERIOR AO VENCIMENTO"},
    {3442, u"TÍTULO ACEITO DOCUMENTO NÃO PROSTESTÁVEL"},
    {3459, u"TÍTULO ACEITO EXTENSO VENCIMENTO IRREGULAR"},
    {3467, u"TÍTULO ACEITO FALTA NOME FAVORECIDO"},
    {3475, u"TÍTULO ACEITO FALTA PRAÇA DE PAGAMENTO"},
    {3483, u"TÍTULO ACEITO FALTA CPF ASSINANTE CHEQUE"},
    {3491, u"FALTA NÚMERO DO TÍTULO (SEU NÚMERO)"},
    {3509, u"CARTÓRIO DA PRAÇA COM ATIVIDADE SUSPENSA"},
    {3517, u"DATA APRESENTACAO MENOR QUE A DATA VENCIMENTO"},
    {3525, u"FALTA COMPROVANTE DA PRESTACAO DE SERVICO"},
    {3533, u"CNPJ/CPF PAGADOR INCOMPATIVEL C/ TIPO DE DOCUMENTO"},
    {3541, u"CNPJ/CPF SACADOR INCOMPATIVEL C/ ESPECIE"},
    {3558, u"TIT ACEITO: S/ ASSINATURA DO PAGADOR"},
    {3566, u"FALTA DATA DE EMISSAO DO TITULO"},
    {3574, u"SALDO MAIOR QUE O VALOR DO TITULO"},
    {3582, u"TIPO DE ENDOSSO INVALIDO"},
    {3590, u"DEVOLVIDO POR ORDEM JUDICIAL"},
    {3608, u"DADOS DO TITULO NAO CONFEREM COM DISQUETE"},
    {3616, u"PAGADOR E SACADOR AVALISTA SÃO A MESMA PESSOA"},
    {3624, u"COMPROVANTE ILEGIVEL PARA CONFERENCIA E MICROFILMAGEM"},
    {3632, u"CONFIRMAR SE SAO DOIS EMITENTES"},
    {3640, u"ENDERECO DO PAGADOR IGUAL AO DO SACADOR OU DO PORTADOR"},
    {3657, u"ENDERECO DO BENEFICIÁRIO INCOMPLETO OU NAO INFORMADO"},
    {3665, u"ENDERECO DO EMITENTE NO CHEQUE IGUAL AO DO BANCO PAGADOR"},
    {3673, u"FALTA MOTIVO DA DEVOLUCAO NO CHEQUE OU ILEGIVEL"},
    {3681, u"TITULO COM DIREITO DE REGRESSO VENCIDO"},
    {3699, u"TITULO APRESENTADO EM DUPLICIDADE"},
    {3707, u"LC EMITIDA MANUALMENTE (TITULO DO BANCO/CA)"},
    {3715, u"NAO PROTESTAR LC (TITULO DO BANCO/CA)"},
    {3723, u"ELIMINAR O PROTESTO DA LC (TITULO DO BANCO/CA)"},
    {3731, u"TITULO JA PROTESTADO"},
    {3749, u"TITULO - FALTA TRADUCAO POR TRADUTOR PUBLICO"},
    {3756, u"FALTA DECLARACAO DE SALDO ASSINADA NO TITULO"},
    {3764, u"CONTRATO DE CAMBIO - FALTA CONTA GRAFICA"},
    {3772, u"PAGADOR FALECIDO"},
    {3780, u"ESPECIE DE TITULO QUE O BANCO NAO PROTESTA"},
    {3798, u"AUSENCIA DO DOCUMENTO FISICO"},
    {3806, u"ORDEM DE PROTESTO SUSTADA, MOTIVO"},
    {3814, u"PAGADOR APRESENTOU QUITAÇÃO DO TÍTULO"},
    {3822, u"PAGADOR IRÁ NEGOCIAR COM BENEFICIÁRIO"},
    {3830, u"CPF INCOMPATÍVEL COM A ESPÉCIE DO TÍTULO"},
    {3848, u"TÍTULO DE OUTRA JURISDIÇÃO TERRITORIAL"},
    {3855, u"TÍTULO COM EMISSÃO ANTERIOR A CONCORDATA DO PAGADOR"},
    {3863, u"PAGADOR CONSTA NA LISTA DE FALÊNCIA"},
    {3871, u"APRESENTANTE NÃO ACEITA PUBLICAÇÃO DE EDITAL"},
    {3889, u"CARTÓRIO COM PROBLEMAS OPERACIONAIS"},
    {3897, u"ENVIO DE TITULOS PARA PROTESTO TEMPORARIAMENTE PARALISADO"},
    {3905, u"BENEFICIÁRIO COM CONTA EM COBRANCA SUSPENSA"},
    {3913, u"CEP DO PAGADOR É UMA CAIXA POSTAL"},
    {3921, u"ESPÉCIE NÃO PROTESTÁVEL NO ESTADO"},
    {3939, u"FALTA ENDEREÇO OU DOCUMENTO DO SACADOR AVALISTA"},
    {3947, u"CORRIGIR A ESPECIE DO TITULO"},
    {3954, u"ERRO DE PREENCHIMENTO DO TITULO"},
    {3962, u"VALOR DIVERGENTE ENTRE TITULO E COMPROVANTE"},
    {3970, u"CONDOMINIO NAO PODE SER PROTESTADO P/ FINS FALIMENTARES"},
    {3988, u"VEDADA INTIMACAO POR EDITAL PARA PROTESTO FALIMENTAR"},
};

// Reasons used for toRetornoInstrucaoRejeitada, return code 16. Codes 23 and 26 carry the same
// text, so a description can't be turned back into a unique code and callers that need the code
// should keep it. The codes are low numbers that other tables reuse: 3 here is an account not
// permitted to protest, while 3 under toRetornoRegistroRecusado is about the collecting branch and
// the CEP.
const cnab::TextoCodigo kMotivosInstrucaoRejeitadaItau[] = {
    {1, u"INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"},
    {3, u"CONTA NÃO TEM PERMISSÃO PARA PROTESTAR (CONTATE SEU GERENTE)"},
    {6, u"NOSSO NÚMERO IGUAL A ZEROS"},
    {9, u"CGC/CPF DO SACADOR/AVALISTA INVÁLIDO"},
    {10, u"VALOR DO ABATIMENTO IGUAL OU MAIOR QUE O VALOR DO TÍTULO"},
    {11, u"SEGUNDA INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"},
    {14, u"REGISTRO EM DUPLICIDADE"},
    {15, u"CNPJ/CPF INFORMADO SEM NOME DO SACADOR/AVALISTA"},
    {19, u"VALOR DO ABATIMENTO MAIOR QUE 90% DO VALOR DO TÍTULO"},
    {20, u"EXISTE SUSTACAO DE PROTESTO PENDENTE PARA O TITULO"},
    {21, u"TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {22, u"TÍTULO BAIXADO OU LIQUIDADO"},
    {23, u"INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
    {24, u"INSTRUÇÃO INCOMPATÍVEL - EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
    {25, u"INSTRUÇÃO INCOMPATÍVEL - NÃO EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
    {26, u"INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
    {27, u"INSTRUÇÃO NÃO ACEITA POR NÃO TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO"},
    {28, u"JÁ EXISTE UMA MESMA INSTRUÇÃO CADASTRADA ANTERIORMENTE PARA O TÍTULO"},
    {29,
     u"VALOR LÍQUIDO + VALOR DO ABATIMENTO DIFERENTE DO VALOR DO TÍTULO REGISTRADO, OU VALORDO ABATIMENTO MAIOR QUE 90% DO VALOR DO TÍTULO"},
    {30, u"EXISTE UMA INSTRUÇÃO DE NÃO PROTESTAR ATIVA PARA O TÍTULO"},
    {31, u"EXISTE UMA OCORRÊNCIA DO SACADO QUE BLOQUEIA A INSTRUÇÃO"},
    {32, u"DEPOSITÁRIA DO TÍTULO = 9999 OU CARTEIRA NÃO ACEITA PROTESTO"},
    {33, u"ALTERAÇÃO DE VENCIMENTO IGUAL À REGISTRADA NO SISTEMA OU QUE TORNA O TÍTULO VENCIDO"},
    {34, u"INSTRUÇÃO DE EMISSÃO DE AVISO DE COBRANÇA PARA TÍTULO VENCIDO ANTES DO VENCIMENTO"},
    {35, u"SOLICITAÇÃO DE CANCELAMENTO DE INSTRUÇÃO INEXISTENTE"},
    {36, u"TÍTULO SOFRENDO ALTERAÇÃO DE CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)"},
    {37, u"INSTRUÇÃO NÃO PERMITIDA PARA A CARTEIRA"},
    {38, u"INSTRUÇÃO NÃO PERMITIDA PARA TÍTULO COM RATEIO DE CRÉDITO"},
    {40, u"INSTRUÇÃO INCOMPATÍVEL – NÃO EXISTE INSTRUÇÃO DE NEGATIVAÇÃO EXPRESSA PARA O TÍTULO"},
    {41, u"INSTRUÇÃO NÃO PERMITIDA – TÍTULO COM ENTRADA EM NEGATIVAÇÃO EXPRESSA"},
    {42, u"INSTRUÇÃO NÃO PERMITIDA – TÍTULO COM NEGATIVAÇÃO EXPRESSA CONCLUÍDA"},
    {43, u"PRAZO INVÁLIDO PARA NEGATIVAÇÃO EXPRESSA – MÍNIMO: 02 DIAS CORRIDOS APÓS O VENCIMENTO"},
    {45, u"INSTRUÇÃO INCOMPATÍVEL PARA O MESMO TÍTULO NESTA DATA"},
    {47, u"INSTRUÇÃO NÃO PERMITIDA – ESPÉCIE INVÁLIDA"},
    {48, u"DADOS DO PAGADOR INVÁLIDOS ( CPF / CNPJ / NOME )"},
    {49, u"DADOS DO ENDEREÇO DO PAGADOR INVÁLIDOS"},
    {50, u"DATA DE EMISSÃO DO TÍTULO INVÁLIDA"},
    {51, u"INSTRUÇÃO NÃO PERMITIDA – TÍTULO COM NEGATIVAÇÃO EXPRESSA AGENDADA"},
};

// Reasons used for toRetornoNegativacaoExpressaInformacional, return code 79. Several outcomes
// occur twice, once under the "INFORMAÇÃO DOS CORREIOS" heading and once under "AR": moved away is
// 6049 and also 6569, and refused is 6080 and also 6585. The pairs come from different notices and
// keep separate codes, so they should not be folded together.
const cnab::TextoCodigo kMotivosNegativacaoExpressaInformacionalItau[] = {
    {6049, u"INFORMAÇÃO DOS CORREIOS – MUDOU-SE"},
    {6056, u"INFORMAÇÃO DOS CORREIOS – DEVOLVIDO POR INFORMAÇÃO PRESTADA PELO SINDICO OU PORTEIRO"},
    {6064, u"INFORMAÇÃO DOS CORREIOS – DEVOLVIDO POR INCONSISTÊNCIA NO ENDEREÇO"},
    {6072, u"INFORMAÇÃO DOS CORREIOS – DESCONHECIDO"},
    {6080, u"INFORMAÇÃO DOS CORREIOS – RECUSADO"},
    {6098, u"INFORMAÇÃO DOS CORREIOS – AUSENTE"},
    {6106, u"INFORMAÇÃO DOS CORREIOS – NÃO PROCURADO"},
    {6114, u"INFORMAÇÃO DOS CORREIOS – FALECIDO"},
    {6122, u"INFORMAÇÃO DOS CORREIOS – NÃO ESPECIFICADO"},
    {6130, u"INFORMAÇÃO DOS CORREIOS – CAIXA POSTAL INEXISTENTE"},
    {6148, u"INFORMAÇÃO DOS CORREIOS – DEVOLUÇÃO DO COMUNICADO DO CORREIO"},
    {6155, u"INFORMAÇÃO DOS CORREIOS – OUTROS MOTIVOS"},
    {6478, u"AR - ENTREGUE COM SUCESSO"},
    {6486, u"INCLUSAO PARA REGISTRO JA EXISTENTE/RECUSADO"},
    {6494, u"AR - CARTA EXTRAVIADA E NÃO ENTREGUE"},
    {6502, u"AR - CARTA ROUBADA E NÃO ENTREGUE"},
    {6510, u"AR - AUSENTE - ENCAMINHADO PARA ENTREGA INTERNA"},
    {6528, u"AR INUTILIZADO - NÃO RETIRADO NOS CORREIOS APÓS 3 TENTATIVAS"},
    {6536, u"AR - ENDERECO INCORRETO"},
    {6544, u"AR - NAO PROCURADO – DEVOLVIDO AO REMETENTE"},
    {6551, u"AR - NÃO ENTREGUE POR FALTA DE APRESENTAR DOCUMENTO COM FOTO"},
    {6569, u"AR - MUDOU-SE"},
    {6577, u"AR - DESCONHECIDO"},
    {6585, u"AR - RECUSADO"},
    {6593, u"AR - ENDERECO INSUFICIENTE"},
    {6601, u"AR - NAO EXISTE O NUMERO INDICADO"},
    {6618, u"AR – AUSENTE"},
    {6627, u"AR - CARTA NAO PROCURADA NA UNIDADE DOS CORREIOS"},
    {6635, u"AR – FALECIDO"},
    {6643, u"AR - DEVIDO A DEVOLUCAO DO COMUNICADO DO CORREIO"},
};

// Reasons used for toRetornoRegistroConfirmado, return code 2. A confirmed entry can thus still
// carry a remark, for instance 1, where the CEP has no protest service at the moment. A caller
// that asks for reasons only on rejections would miss these.
const cnab::TextoCodigo kMotivosRegistroConfirmadoItau[] = {
    {1, u"CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
    {2,
     u"ESTADO COM DETERMINAÇÃO LEGAL QU EIMPEDE A INSCRIÇÃO DE INADIMPLENTES NOS CADASTROS DE PROTEÇÃO AO CRÉDITO NO PRAZO SOLICITADO – PRAZO SUPERIOR AO SOLICITADO"},
    {3, u"BOLETO NÃO LIQUIDADO NO DESCONTO DE DUPLICATAS E TRANSFERIDO PARA COBRANÇA SIMPLES"},
};

// Movement codes as read from a remittance, used by CodOcorrenciaToTipoRemessa for either layout.
// It is kept apart from the two writing tables because some codes map to other kinds there: 18
// reads as toRemessaCancelarInstrucaoProtestoBaixa but is written for toRemessaSustarProtesto, and
// 10 is written for toRemessaNaoProtestar in CNAB 400. Code 1 has no row, since it is covered by
// the default toRemessaRegistrar.
const cnab::CodigoTipo kRemessaLidaItau[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarUsoEmpresa},
    {8, toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtesto},
    {11, toRemessaProtestoFinsFalimentares},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {30, toRemessaExcluirSacadorAvalista},
    {31, toRemessaOutrasAlteracoes},
    {34, toRemessaBaixaPorPagtoDiretoCedente},
    {35, toRemessaCancelarInstrucao},
    {37, toRemessaAlterarVencimentoSustarProtesto},
    {38, toRemessaCedenteDiscordaSacado},
    {47, toRemessaCedenteSolicitaDispensaJuros},
};

// Movement codes for writing a CNAB 240 remittance, searched by kind. It is much shorter than the
// CNAB 400 table, and a kind without a row is written as 01. For example,
// toRemessaAlterarVencimento gives 06 in both layouts, while toRemessaAlterarSeuNumero gives 08 in
// CNAB 400 and 01 here.
const cnab::CodigoTipo kRemessa240Itau[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {10, toRemessaCancelarInstrucaoProtesto},
    {18, toRemessaSustarProtesto},
};

// Movement codes for writing a CNAB 400 remittance, searched by kind. Code 10 stands for
// toRemessaNaoProtestar here and for toRemessaCancelarInstrucaoProtesto in kRemessa240Itau, so a
// row can't be copied between the two without checking its kind. Each kind should stay in one row,
// otherwise the code written would depend on which row the search meets first.
const cnab::CodigoTipo kRemessa400Itau[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarUsoEmpresa},
    {8, toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {10, toRemessaNaoProtestar},
    {11, toRemessaProtestoFinsFalimentares},
    {18, toRemessaSustarProtesto},
    {31, toRemessaOutrasAlteracoes},
    {34, toRemessaBaixaPorPagtoDiretoCedente},
    {35, toRemessaCancelarInstrucao},
    {37, toRemessaAlterarVencSustarProtesto},
    {38, toRemessaCedenteDiscordaSacado},
    {47, toRemessaCedenteSolicitaDispensaJuros},
};

// Settlement channels keyed by two characters. They need a structure of their own because codes
// such as "AA" aren't numbers and don't fit the integer key of cnab::TextoCodigo. The order of
// rows has no effect, since CodigoLiquidacaoToDescricao compares them one by one and the keys are
// distinct.
const struct {
  // Must be upper case, without blanks and in plain ASCII: the search normalises only the caller's
  // value and compares this one as it stands. The second character of "B0" and "Q0" is the digit
  // zero, so the letter O would not match.
  const char* codigo;
  // UTF-16 text ending in a zero character. No length is stored, so QString::fromUtf16 depends on
  // that terminator to know where to stop.
  const char16_t* texto;
} kLiquidacaoItau[] = {
    {"AA", u"CAIXA ELETRÔNICO BANCO ITAÚ"},
    {"AC", u"PAGAMENTO EM CARTÓRIO AUTOMATIZADO"},
    {"AO", u"ACERTO ONLINE"},
    {"BC", u"BANCOS CORRESPONDENTES"},
    {"BF", u"ITAÚ BANKFONE"},
    {"BL", u"ITAÚ BANKLINE"},
    {"B0", u"OUTROS BANCOS – RECEBIMENTO OFF-LINE"},
    {"B1", u"OUTROS BANCOS – PELO CÓDIGO DE BARRAS"},
    {"B2", u"OUTROS BANCOS – PELA LINHA DIGITÁVEL"},
    {"B3", u"OUTROS BANCOS – PELO AUTO ATENDIMENTO"},
    {"B4", u"OUTROS BANCOS – RECEBIMENTO EM CASA LOTÉRICA"},
    {"B5", u"OUTROS BANCOS – CORRESPONDENTE"},
    {"B6", u"OUTROS BANCOS – TELEFONE"},
    {"B7", u"OUTROS BANCOS – ARQUIVO ELETRÔNICO"},
    {"CC", u"AGÊNCIA ITAÚ – COM CHEQUE DE OUTRO BANCO ou (CHEQUE ITAÚ)"},
    {"CI", u"CORRESPONDENTE ITAÚ"},
    {"CK", u"SISPAG – SISTEMA DE CONTAS A PAGAR ITAÚ"},
    {"CP", u"AGÊNCIA ITAÚ – POR DÉBITO EM CONTA CORRENTE, CHEQUE ITAÚ OU DINHEIRO"},
    {"DG", u"AGÊNCIA ITAÚ – CAPTURADO EM OFF-LINE"},
    {"LC", u"PAGAMENTO EM CARTÓRIO DE PROTESTO COM CHEQUE"},
    {"EA", u"TERMINAL DE CAIXA"},
    {"Q0", u"AGENDAMENTO – PAGAMENTO AGENDADO VIA BANKLINE OU OUTRO CANAL ELETRÔNICO E LIQUIDADO NA DATA INDICADA"},
    {"RA", u"DIGITAÇÃO – REALIMENTAÇÃO AUTOMÁTICA"},
    {"ST", u"PAGAMENTO VIA SELTEC"},
};

// Picks the reason table for a return kind and reports its row count through N, since a plain
// pointer loses the array's size. Every path sets N, so the caller may use it whatever the result.
// The pointer refers to constant data with static storage: it stays valid for the whole run and
// must not be freed. The layout plays no part in the choice.
const cnab::TextoCodigo* motivosItau(TKvTipoOcorrencia Tipo, std::size_t& N) {
  switch (Tipo) {
    case toRetornoAlegacaoDoSacado:
      // std::size takes the count from the array type, so adding or removing rows needs no change
      // here. It must name the same array as the return below it: the count of a longer table
      // would let the caller's loop run past the end of a shorter one.
      N = std::size(kMotivosAlegacaoDoSacadoItau);
      return kMotivosAlegacaoDoSacadoItau;
    case toRetornoAlteracaoDadosRejeitados:
      N = std::size(kMotivosAlteracaoDadosRejeitadosItau);
      return kMotivosAlteracaoDadosRejeitadosItau;
    case toRetornoBaixaRejeitada:
      N = std::size(kMotivosBaixaRejeitadaItau);
      return kMotivosBaixaRejeitadaItau;
    case toRetornoChequeDevolvido:
      N = std::size(kMotivosChequeDevolvidoItau);
      return kMotivosChequeDevolvidoItau;
    case toRetornoCobrancaContratual:
      N = std::size(kMotivosCobrancaContratualItau);
      return kMotivosCobrancaContratualItau;
    // The two kinds fall through to the same table on purpose, so reason 68 gives the same text
    // whether the entry was refused with code 3 or with code 60.
    case toRetornoEntradaRejeitadaCarne:
    case toRetornoRegistroRecusado:
      N = std::size(kMotivosRegistroRecusadoItau);
      return kMotivosRegistroRecusadoItau;
    case toRetornoInstrucaoCancelada:
      N = std::size(kMotivosInstrucaoCanceladaItau);
      return kMotivosInstrucaoCanceladaItau;
    case toRetornoInstrucaoNegativacaoExpressaRejeitada:
      N = std::size(kMotivosInstrucaoNegativacaoExpressaRejeitadaItau);
      return kMotivosInstrucaoNegativacaoExpressaRejeitadaItau;
    case toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente:
      N = std::size(kMotivosInstrucaoProtestoRejeitadaSustadaOuPendenteItau);
      return kMotivosInstrucaoProtestoRejeitadaSustadaOuPendenteItau;
    case toRetornoInstrucaoRejeitada:
      N = std::size(kMotivosInstrucaoRejeitadaItau);
      return kMotivosInstrucaoRejeitadaItau;
    case toRetornoNegativacaoExpressaInformacional:
      N = std::size(kMotivosNegativacaoExpressaInformacionalItau);
      return kMotivosNegativacaoExpressaInformacionalItau;
    case toRetornoRegistroConfirmado:
      N = std::size(kMotivosRegistroConfirmadoItau);
      return kMotivosRegistroConfirmadoItau;
    // Kinds without listed reasons, such as toRetornoLiquidado, give an empty table. The zero
    // count goes with the null pointer, as it keeps the caller's loop from touching that pointer.
    default:
      N = 0;
      return nullptr;
  }
}

}  // namespace

// Turns a return code into its kind under the current layout. The result for one number can differ
// between layouts, because 59 is listed only for CNAB 400 and 94 only for CNAB 240.
TKvTipoOcorrencia TKvBancoItau::CodOcorrenciaToTipo(int Codigo) {
  // The choice is made on LayoutRemessa, the remittance layout, even though the code comes from a
  // return. Anything other than c240 counts as CNAB 400. Both layout tables are passed on each
  // call, 240 before 400; they have different contents but the same element type, so swapping them
  // would still be accepted by the compiler where the sizes are deduced.
  return cnab::TipoPorLayout(Boleto().LayoutRemessa == c240, kOcorrencias240Itau, kOcorrencias400Itau,
                             kOcorrenciasComunsItau, Codigo);
}

// Inverse of CodOcorrenciaToTipo over the same three tables, giving the code as text.
// TipoOcorrenciaToDescricao is built on it, so a change to the fallback here also changes
// descriptions.
QString TKvBancoItau::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  // The arguments must match those of CodOcorrenciaToTipo, otherwise a kind obtained from a code
  // would not lead back to that code.
  const int c = cnab::CodigoPorLayout(Boleto().LayoutRemessa == c240, kOcorrencias240Itau, kOcorrencias400Itau,
                                      kOcorrenciasComunsItau, Tipo);
  // A negative number means that the kind has no code in this layout, and it becomes "02", the
  // code of toRetornoRegistroConfirmado. The caller can't tell this default from a real 02.
  // Otherwise the code is formatted to a width of two, so 6 becomes "06".
  return c < 0 ? QStringLiteral("02") : InteiroComZeros(c, 2);
}

// Goes from kind to code and from code to text, because the text tables are keyed by number and
// not by kind. For toRetornoLiquidado the steps are "06", then 6, then "06-Liquidação Normal". A
// kind without a code inherits the "02" default and so yields "02-Entrada Confirmada".
QString TKvBancoItau::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  // Zero is a deliberate start value: no description table has a row 0, so if no number were
  // stored here the search would find no text instead of reading an undefined value.
  qint64 codigo = 0;
  // Reads back the number from the formatted text, which drops the leading zero. Going through
  // TipoOcorrenciaToCod keeps the code and its description in agreement, including its default.
  LeInteiro(TipoOcorrenciaToCod(Tipo), codigo);
  // Uses the same layout test as TipoOcorrenciaToCod. If the two differed, a code found only in
  // one layout, such as 59, could be looked up among the texts of the other.
  const char16_t* t = cnab::TextoPorLayout(Boleto().LayoutRemessa == c240, kDescricoes240Itau, kDescricoes400Itau,
                                           kDescricoesComunsItau, int(codigo));
  // A null pointer means that no text is listed for the code, and the result is then a null
  // QString, which also counts as empty. Otherwise the constant text is copied into the string
  // that is returned.
  return t ? QString::fromUtf16(t) : QString();
}

// Gives the text of a reason for a given return kind. Both arguments matter: 4 is an invalid state
// abbreviation under toRetornoAlteracaoDadosRejeitados but a repeated bank number within one
// movement under toRetornoBaixaRejeitada. Unlike the occurrence texts, these don't start with the
// code.
QString TKvBancoItau::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia Tipo, int Codigo) {
  std::size_t n = 0;
  // Null when the kind has no reasons. That needs no separate test, because n is then 0 and the
  // loop below doesn't run, which leads straight to the fallback.
  const cnab::TextoCodigo* tabela = motivosItau(Tipo, n);
  // Linear search that stops at the first match, so the rows need no sorting, but a second row
  // with the same code in one table would be unreachable. The tables are small enough for this to
  // cost little.
  for (std::size_t i = 0; i < n; ++i)
    if (tabela[i].codigo == Codigo) return QString::fromUtf16(tabela[i].texto);
  // A reason the bank does not list keeps its code whole.
  return MotivoSemDescricao(Codigo);
}

// Turns a movement code of a remittance into its kind. It uses one table for both layouts, unlike
// TipoOcorrenciaToCodRemessa, so code and kind don't always survive a round trip: 37 reads as
// toRemessaAlterarVencimentoSustarProtesto, while kRemessa400Itau writes 37 for
// toRemessaAlterarVencSustarProtesto.
TKvTipoOcorrencia TKvBancoItau::CodOcorrenciaToTipoRemessa(int Codigo) {
  TKvTipoOcorrencia t = toRemessaRegistrar;
  // The kind in t is used only when the search reports success. Any other code, 1 as well as an
  // unknown one such as 99, becomes toRemessaRegistrar, so the caller gets no sign that a code
  // wasn't recognised.
  return cnab::TipoDoCodigo(kRemessaLidaItau, Codigo, t) ? t : toRemessaRegistrar;
}

// Gives the movement code to write for a kind, as text. The table depends on the layout:
// toRemessaNaoProtestar has code 10 in CNAB 400 and no row in CNAB 240.
QString TKvBancoItau::TipoOcorrenciaToCodRemessa(TKvTipoOcorrencia Tipo) {
  // The two calls stand in separate branches because the tables are arrays of different lengths;
  // choosing between the arrays first would reduce them to pointers and lose their sizes.
  const int c = Boleto().LayoutRemessa == c240 ? cnab::CodigoDoTipo(kRemessa240Itau, Tipo)
                                               : cnab::CodigoDoTipo(kRemessa400Itau, Tipo);
  // A kind missing from the chosen table is written as "01", which is also how toRemessaRegistrar
  // gets its code, as neither table lists it. A new movement kind therefore needs its own row, or
  // it goes out as 01 without any error.
  return c < 0 ? QStringLiteral("01") : InteiroComZeros(c, 2);
}

// Gives the text of a settlement channel, whatever the layout. The code is taken as text because
// it contains letters, and an empty one matches no row.
QString TKvBancoItau::CodigoLiquidacaoToDescricao(const QString& Codigo) {
  // Removes surrounding blanks and raises the letters, so that a fixed-width field or lower-case
  // input still matches: " bl " becomes "BL" and gives "ITAÚ BANKLINE". Blanks inside the code
  // stay and prevent a match.
  const QString c = Codigo.trimmed().toUpper();
  for (const auto& l : kLiquidacaoItau)
    if (c == QLatin1String(l.codigo)) return QString::fromUtf16(l.texto);
  // An unknown code gives a null string and not the code itself, in contrast to
  // CodMotivoRejeicaoToDescricao, so a caller that wants to show the raw code has to handle the
  // empty result.
  return QString();
}

// Maps the bank's numeric document type to the short text used for it. It is a switch and not a
// table because it is needed in this direction only. The numbers aren't continuous: 10, 11, 12 and
// 14 have no case of their own.
QString TKvBancoItau::CodigoToEspecieDoc(int Codigo) {
  switch (Codigo) {
    // Zero has its own case and gives "99", the one result made of digits. Without it, zero would
    // fall into the default and give "DV".
    case 0:
      return QStringLiteral("99");
    case 1:
      return QStringLiteral("DM");
    case 2:
      return QStringLiteral("NP");
    case 3:
      return QStringLiteral("NS");
    case 4:
      return QStringLiteral("ME");
    case 5:
      return QStringLiteral("RC");
    case 6:
      return QStringLiteral("CT");
    case 7:
      return QStringLiteral("CS");
    case 8:
      return QStringLiteral("DS");
    case 9:
      return QStringLiteral("LC");
    case 13:
      return QStringLiteral("ND");
    case 15:
      return QStringLiteral("DD");
    case 16:
      return QStringLiteral("EC");
    case 17:
      return QStringLiteral("PS");
    // Catches the gaps, numbers above 17 and negative ones, so the result is never empty. Since no
    // case above returns "DV", that value tells the caller that the number wasn't listed.
    default:
      return QStringLiteral("DV");
  }
}

}  // namespace kvboleto
