#!/usr/bin/env python3
"""The reference of Itaú (341): its slips from the bank's published rules (the DAC by
modulo 10 over branch, account, wallet and own number, or over wallet and own number
for the wallets the bank lists), its CNAB 400 (records 1, 2, 5, 61, 62) and CNAB 240
(segments P, Q and R) remittances field by field, and returns with every occurrence
code of the bank's table: CNAB 400 read by the bank's own reader, CNAB 240 by the
component's generic one. Subcommands as ref_brasil.py's.
"""
import datetime

from boleto_ref import a, centavos, data, digitos, fator_vencimento, maiusculas, mod10, monta, sem_acentos, z
from ref_brasil import barras_de, cabeca_240, carteira_larga, cents, centesimos, principal, saida_boleto, seq

# ---------------------------------------------------------------- codes

TIPOS400 = {7: "toRetornoLiquidadoParcialmente", 59: "toRetornoBaixaCreditoCCAtravesSispag", 64: "toRetornoEntradaConfirmadaRateioCredito", 65: "toRetornoChequePendenteCompensacao", 69: "toRetornoChequeDevolvido", 71: "toRetornoEntradaRegistradaAguardandoAvaliacao", 72: "toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp", 73: "toRetornoConfirmacaoEntradaCobrancaSimples", 76: "toRetornoChequeCompensado"}

TIPOS240 = {94: "toRetornoConfirmaRecebimentoInstrucaoNaoNegativar"}

TIPOS_COMUNS = {2: "toRetornoRegistroConfirmado", 3: "toRetornoRegistroRecusado", 4: "toRetornoAlteracaoDadosNovaEntrada", 5: "toRetornoAlteracaoDadosBaixa", 6: "toRetornoLiquidado", 8: "toRetornoLiquidadoEmCartorio", 9: "toRetornoBaixaSimples", 10: "toRetornoBaixaPorTerSidoLiquidado", 11: "toRetornoTituloEmSer", 12: "toRetornoAbatimentoConcedido", 13: "toRetornoAbatimentoCancelado", 14: "toRetornoVencimentoAlterado", 15: "toRetornoBaixaRejeitada", 16: "toRetornoInstrucaoRejeitada", 17: "toRetornoAlteracaoDadosRejeitados", 18: "toRetornoCobrancaContratual", 19: "toRetornoRecebimentoInstrucaoProtestar", 20: "toRetornoRecebimentoInstrucaoSustarProtesto", 21: "toRetornoRecebimentoInstrucaoNaoProtestar", 23: "toRetornoEncaminhadoACartorio", 24: "toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente", 25: "toRetornoAlegacaoDoSacado", 26: "toRetornoTarifaAvisoCobranca", 27: "toRetornoTarifaExtratoPosicao", 28: "toRetornoTarifaDeRelacaoDasLiquidacoes", 29: "toRetornoTarifaDeManutencaoDeTitulosVencidos", 30: "toRetornoDebitoTarifas", 32: "toRetornoBaixaPorProtesto", 33: "toRetornoCustasProtesto", 34: "toRetornoCustasSustacao", 35: "toRetornoCustasCartorioDistribuidor", 36: "toRetornoCustasEdital", 37: "toRetornoTarifaEmissaoBoletoEnvioDuplicata", 38: "toRetornoTarifaInstrucao", 39: "toRetornoTarifaOcorrencias", 40: "toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata", 41: "toRetornoDebitoMensalTarifasExtradoPosicao", 42: "toRetornoDebitoMensalTarifasOutrasInstrucoes", 43: "toRetornoDebitoMensalTarifasManutencaoTitulosVencidos", 44: "toRetornoDebitoMensalTarifasOutrasOcorrencias", 45: "toRetornoDebitoMensalTarifasProtestos", 46: "toRetornoDebitoMensalTarifasSustacaoProtestos", 47: "toRetornoBaixaTransferenciaParaDesconto", 48: "toRetornoCustasSustacaoJudicial", 51: "toRetornoTarifaMensalRefEntradasBancosCorrespCarteira", 52: "toRetornoTarifaMensalBaixasCarteira", 53: "toRetornoTarifaMensalBaixasBancosCorrespCarteira", 54: "toRetornoTarifaMensalLiquidacoesCarteira", 55: "toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira", 56: "toRetornoCustasIrregularidade", 57: "toRetornoInstrucaoCancelada", 60: "toRetornoEntradaRejeitadaCarne", 61: "toRetornoTarifaEmissaoAvisoMovimentacaoTitulos", 62: "toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos", 63: "toRetornoTituloSustadoJudicialmente", 74: "toRetornoInstrucaoNegativacaoExpressaRejeitada", 75: "toRetornoConfRecebimentoInstEntradaNegativacaoExpressa", 77: "toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa", 78: "toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa", 79: "toRetornoNegativacaoExpressaInformacional", 80: "toRetornoConfEntradaNegativacaoExpressaTarifa", 82: "toRetornoConfCancelamentoNegativacaoExpressaTarifa", 83: "toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa", 85: "toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica", 86: "toRetornoTarifaEmailCobrancaAtivaEletronica", 87: "toRetornoTarifaSMSCobrancaAtivaEletronica", 88: "toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica", 89: "toRetornoTarifaMensalEmailCobrancaAtivaEletronica", 90: "toRetornoTarifaMensalSMSCobrancaAtivaEletronica", 91: "toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa", 92: "toRetornoTarifaMensalCancelamentoNegativacaoExpressa", 93: "toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao"}

DESC400 = {
    7: "07-Liquidação Parcial – Cobrança Inteligente",
    59: "59-Baixa Por Crédito em C/C Através do Sispag",
    64: "64-Entrada Confirmada com Rateio de Crédito",
    65: "65-Pagamento com Cheque – Aguardando Compensação",
    69: "69-Cheque Devolvido",
    71: "71-Entrada Registrada Aguardando Avaliação",
    72: "72-Baixa Por Crédito em C/C Através do Sispag Sem Título Correspondente",
    73: "73-Confirmação de Entrada na Cobrança Simples – Entrada não Aceita na Cobrança Contratual",
    76: "76-Cheque Compensado",
}

DESC240 = {
    94: "94-Confirma Recebimento de Instrução de não Negativar",
}

DESC_COMUM = {
    2: "02-Entrada Confirmada",
    3: "03-Entrada Rejeitada",
    4: "04-Alteração de Dados - Nova Entrada ou Alteração/Exclusão de Dados Acatada",
    5: "05-Alteração de Dados - Baixa",
    6: "06-Liquidação Normal",
    7: "07-Liquidação Parcial - Cobrança Inteligente",
    8: "08-Liquidação em Cartório",
    9: "09-Baixa Simples",
    10: "10-Baixa por ter sido Liquidado",
    11: "11-Em Ser",
    12: "12-Abatimento Concedido",
    13: "13-Abatimento Cancelado",
    14: "14-Vencimento Alterado",
    15: "15-Baixas Rejeitadas",
    16: "16-Instruções Rejeitadas",
    17: "17-Alteração/Exclusão de Dados Rejeitados",
    18: "18-Cobrança Contratual - Instruções/Alterações Rejeitadas/Pendentes",
    19: "19-Confirma Recebimento de Instrução de Protesto",
    20: "20-Confirma Recebimento de Instrução de Sustação de Protesto/Tarifa",
    21: "21-Confirma Recebimento de Instrução de não Protestar",
    23: "23-Título Enviado A Cartório/Tarifa",
    24: "24-Instrução de Protesto Rejeitada / Sustada / Pendente",
    25: "25-Alegações do Pagador",
    26: "26-Tarifa de Aviso de Cobrança",
    27: "27-Tarifa de Extrato Posição",
    28: "28-Tarifa de Relação das Liquidações",
    29: "29-Tarifa de Manutenção de Títulos Vencidos",
    30: "30-Débito Mensal de Tarifas",
    32: "32-Baixa por ter sido Protestado",
    33: "33-Custas de Protesto",
    34: "34-Custas de Sustação",
    35: "35-Custas de Cartório Distribuidor",
    36: "36-Custas de Edital",
    37: "37-Tarifa de Emissão de Boleto/Tarifa de Envio de Duplicata",
    38: "38-Tarifa de Instrução",
    39: "39-Tarifa de Ocorrências",
    40: "40-Tarifa Mensal de Emissão de Boleto/Tarifa Mensal de Envio De Duplicata",
    41: "41-Débito Mensal de Tarifas - Extrato de Posição",
    42: "42-Débito Mensal de Tarifas - Outras Instruções",
    43: "43-Débito Mensal de Tarifas - Manutenção de Títulos Vencidos",
    44: "44-Débito Mensal de Tarifas - Outras Ocorrências",
    45: "45-Débito Mensal de Tarifas - Protesto",
    46: "46-Débito Mensal de Tarifas - Sustação de Protesto",
    47: "47-Baixa com Transferência para Desconto",
    48: "48-Custas de Sustação Judicial",
    51: "51-Tarifa Mensal Referente a Entradas Bancos Correspondentes na Carteira",
    52: "52-Tarifa Mensal Baixas na Carteira",
    53: "53-Tarifa Mensal Baixas em Bancos Correspondentes na Carteira",
    54: "54-Tarifa Mensal de Liquidações na Carteira",
    55: "55-Tarifa Mensal de Liquidações em Bancos Correspondentes na Carteira",
    56: "56-Custas de Irregularidade",
    57: "57-Instrução Cancelada",
    60: "60-Entrada Rejeitada Carnê",
    61: "61-Tarifa Emissão Aviso de Movimentação de Títulos",
    62: "62-Débito Mensal de Tarifa - Aviso de Movimentação de Títulos",
    63: "63-Título Sustado Judicialmente",
    74: "74-Instrução de Negativação Expressa Rejeitada",
    75: "75-Confirmação de Recebimento de Instrução de Entrada em Negativação Expressa",
    77: "77-Confirmação de Recebimento de Instrução de Exclusão de Entrada em Negativação Expressa",
    78: "78-Confirmação de Recebimento de Instrução de Cancelamento de Negativação Expressa",
    79: "79-Negativação Expressa Informacional",
    80: "80-Confirmação de Entrada em Negativação Expressa – Tarifa",
    82: "82-Confirmação do Cancelamento de Negativação Expressa – Tarifa",
    83: "83-Confirmação de Exclusão de Entrada em Negativação Expressa Por Liquidação – Tarifa",
    85: "85-Tarifa Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica",
    86: "86-Tarifa Email Cobrança Ativa Eletrônica",
    87: "87-Tarifa SMS Cobrança Ativa Eletrônica",
    88: "88-Tarifa Mensal Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica",
    89: "89-Tarifa Mensal Email Cobrança Ativa Eletrônica",
    90: "90-Tarifa Mensal SMS Cobrança Ativa Eletrônica",
    91: "91-Tarifa Mensal de Exclusão de Entrada de Negativação Expressa",
    92: "92-Tarifa Mensal de Cancelamento de Negativação Expressa",
    93: "93-Tarifa Mensal de Exclusão de Negativação Expressa Por Liquidação",
}

MOTIVOS = {}
_m = {
    1313: "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA",
    1321: "SOLICITA A DISPENSA DOS JUROS DE MORA",
    1339: "NÃO RECEBEU A MERCADORIA",
    1347: "A MERCADORIA CHEGOU ATRASADA",
    1354: "A MERCADORIA CHEGOU AVARIADA",
    1362: "A MERCADORIA CHEGOU INCOMPLETA",
    1370: "A MERCADORIA NÃO CONFERE COM O PEDIDO",
    1388: "A MERCADORIA ESTÁ À DISPOSIÇÃO",
    1396: "DEVOLVEU A MERCADORIA",
    1404: "NÃO RECEBEU A FATURA",
    1412: "A FATURA ESTÁ EM DESACORDO COM A NOTA FISCAL",
    1420: "O PEDIDO DE COMPRA FOI CANCELADO",
    1438: "A DUPLICATA FOI CANCELADA",
    1446: "QUE NADA DEVE OU COMPROU",
    1453: "QUE MANTÉM ENTENDIMENTOS COM O SACADOR",
    1461: "QUE PAGARÁ O TÍTULO EM:",
    1479: "QUE PAGOU O TÍTULO DIRETAMENTE AO CEDENTE EM:",
    1487: "QUE PAGARÁ O TÍTULO DIRETAMENTE AO CEDENTE EM:",
    1495: "QUE O VENCIMENTO CORRETO É:",
    1503: "QUE TEM DESCONTO OU ABATIMENTO DE:",
    1719: "SACADO NÃO FOI LOCALIZADO; CONFIRMAR ENDEREÇO",
    1727: "SACADO ESTÁ EM REGIME DE CONCORDATA",
    1735: "SACADO ESTÁ EM REGIME DE FALÊNCIA",
    1750: "SACADO SE RECUSA A PAGAR JUROS BANCÁRIOS",
    1768: "SACADO SE RECUSA A PAGAR COMISSÃO DE PERMANÊNCIA",
    1776: "NÃO FOI POSSÍVEL A ENTREGA DO BLOQUETO AO SACADO",
    1784: "BLOQUETO NÃO ENTREGUE, MUDOU-SE/DESCONHECIDO",
    1792: "BLOQUETO NÃO ENTREGUE, CEP ERRADO/INCOMPLETO",
    1800: "BLOQUETO NÃO ENTREGUE, NÚMERO NÃO EXISTE/ENDEREÇO INCOMPLETO",
    1818: "BLOQUETO NÃO RETIRADO PELO SACADO. REENVIADO PELO CORREIO",
    1826: "ENDEREÇO DE E-MAIL INVÁLIDO. BLOQUETO ENVIADO PELO CORREIO",
    1834: "BOLETO DDA, DIVIDA RECONHECIDA PELO PAGADOR",
    1842: "BOLETO DDA, DIVIDA NÃO RECONHECIDA PELO PAGADOR",
}
MOTIVOS["toRetornoAlegacaoDoSacado"] = _m
_m = {
    2: "AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO",
    4: "SIGLA DO ESTADO INVÁLIDA",
    5: "DATA DE VENCIMENTO INVÁLIDA OU COM O MESMO CONTEÚDO",
    6: "VALOR DO TÍTULO COM OUTRA ALTERAÇÃO SIMULTÂNEA",
    8: "NOME DO SACADO COM O MESMO CONTEÚDO",
    9: "AGÊNCIA/CONTA INCORRETA",
    11: "CEP INVÁLIDO",
    12: "NÚMERO INSCRIÇÃO INVÁLIDO DO SACADOR AVALISTA",
    13: "SEU NÚMERO COM O MESMO CONTEÚDO",
    16: "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADA",
    20: "ESPÉCIE INVÁLIDA",
    21: "AGÊNCIA COBRADORA NÃO CONSTA NO CADASTRO DE DEPOSITÁRIA OU EM ENCERRAMENTO",
    23: "DATA DE EMISSÃO DO TÍTULO INVÁLIDA OU COM MESMO CONTEÚDO",
    41: "CAMPO ACEITE INVÁLIDO OU COM MESMO CONTEÚDO",
    42: "ALTERAÇÃO INVÁLIDA PARA TÍTULO VENCIDO",
    43: "ALTERAÇÃO BLOQUEADA – VENCIMENTO JÁ ALTERADO",
    53: "INSTRUÇÃO COM O MESMO CONTEÚDO",
    54: "DATA VENCIMENTO PARA BANCOS CORRESPONDENTES INFERIOR AO ACEITO PELO BANCO",
    55: "ALTERAÇÕES IGUAIS PARA O MESMO CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)",
    56: "CGC/CPF INVÁLIDO NÃO NUMÉRICO OU ZERADO",
    57: "PRAZO DE VENCIMENTO INFERIOR A 15 DIAS",
    60: "VALOR DE IOF - ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE N.S. - MOEDA VARIÁVEL",
    61: "TÍTULO JÁ BAIXADO OU LIQUIDADO OU NÃO EXISTE TÍTULO CORRESPONDENTE NO SISTEMA",
    66: "ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE NOTAS DE SEGUROS - MOEDA VARIÁVEL",
    67: "NOME INVÁLIDO DO SACADOR AVALISTA",
    72: "ENDEREÇO INVÁLIDO – SACADOR AVALISTA",
    73: "BAIRRO INVÁLIDO – SACADOR AVALISTA",
    74: "CIDADE INVÁLIDA – SACADOR AVALISTA",
    75: "SIGLA ESTADO INVÁLIDO – SACADOR AVALISTA",
    76: "CEP INVÁLIDO – SACADOR AVALISTA",
    81: "ALTERAÇÃO BLOQUEADA - TÍTULO COM PROTESTO",
    87: "ALTERAÇÃO BLOQUEADA – TÍTULO COM RATEIO DE CRÉDITO",
}
MOTIVOS["toRetornoAlteracaoDadosRejeitados"] = _m
_m = {
    1: "CARTEIRA/Nº NÚMERO NÃO NUMÉRICO",
    4: "NOSSO NÚMERO EM DUPLICIDADE NUM MESMO MOVIMENTO",
    5: "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO",
    6: "SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA",
    7: "COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA",
    8: "SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING",
    10: "VALOR DO TITULO FAZ PARTE DE GARANTIA DE EMPRESTIMO",
    11: "PAGO ATRAVÉS DO SISPAG POR CRÉDITO EM C/C E NÃO BAIXADO",
}
MOTIVOS["toRetornoBaixaRejeitada"] = _m
_m = {
    11: "CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM",
    12: "CHEQUE SEM FUNDOS - SEGUNDA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO ",
    13: "CONTA ENCERRADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO",
    14: "PRÁTICA ESPÚRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO",
    20: "FOLHA DE CHEQUE CANCELADA POR SOLICITAÇÃO DO CORRENTISTA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO",
    21: "CONTRA-ORDEM (OU REVOGAÇÃO) OU OPOSIÇÃO (OU SUSTAÇÃO) AO PAGAMENTO PELO EMITENTE OU PELO PORTADOR - PASSÍVEL DE REAPRESENTAÇÃO: SIM",
    22: "DIVERGÊNCIA OU INSUFICIÊNCIA DE ASSINATURAb - PASSÍVEL DE REAPRESENTAÇÃO: SIM",
    23: "CHEQUES EMITIDOS POR ENTIDADES E ÓRGÃOS DA ADMINISTRAÇÃO PÚBLICA FEDERAL DIRETA E INDIRETA, EM DESACORDO COM OS REQUISITOS CONSTANTES DO ARTIGO 74, § 2º, DO DECRETO-LEI Nº 200, DE 25.02.1967. - PASSÍVEL DE REAPRESENTAÇÃO: SIM",
    24: "BLOQUEIO JUDICIAL OU DETERMINAÇÃO DO BANCO CENTRAL DO BRASIL - PASSÍVEL DE REAPRESENTAÇÃO: SIM",
    25: "CANCELAMENTO DE TALONÁRIO PELO BANCO SACADO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO",
    28: "CONTRA-ORDEM (OU REVOGAÇÃO) OU OPOSIÇÃO (OU SUSTAÇÃO) AO PAGAMENTO OCASIONADA POR FURTO OU ROUBO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO",
    29: "CHEQUE BLOQUEADO POR FALTA DE CONFIRMAÇÃO DO RECEBIMENTO DO TALONÁRIO PELO CORRENTISTA - PASSÍVEL DE REAPRESENTAÇÃO: SIM",
    30: "FURTO OU ROUBO DE MALOTES - PASSÍVEL DE REAPRESENTAÇÃO: NÃO",
    31: "ERRO FORMAL (SEM DATA DE EMISSÃO, COM O MÊS GRAFADO NUMERICAMENTE, AUSÊNCIA DE ASSINATURA, NÃO-REGISTRO DO VALOR POR EXTENSO) - PASSÍVEL DE REAPRESENTAÇÃO: SIM",
    32: "AUSÊNCIA OU IRREGULARIDADE NA APLICAÇÃO DO CARIMBO DE COMPENSAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM",
    33: "DIVERGÊNCIA DE ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM",
    34: "CHEQUE APRESENTADO POR ESTABELECIMENTO BANCÁRIO QUE NÃO O INDICADO NO CRUZAMENTO EM PRETO, SEM O ENDOSSO-MANDATO - PASSÍVEL DE REAPRESENTAÇÃO: SIM",
    35: "CHEQUE FRAUDADO, EMITIDO SEM PRÉVIO CONTROLE OU RESPONSABILIDADE DO ESTABELECIMENTO BANCÁRIO (\"CHEQUE UNIVERSAL\"), OU AINDA COM ADULTERAÇÃO DA PRAÇA SACADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO",
    36: "CHEQUE EMITIDO COM MAIS DE UM ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM",
    40: "MOEDA INVÁLIDA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO",
    41: "CHEQUE APRESENTADO A BANCO QUE NÃO O SACADO - PASSÍVEL DE REAPRESENTAÇÃO: SIM",
    42: "CHEQUE NÃO-COMPENSÁVEL NA SESSÃO OU SISTEMA DE COMPENSAÇÃO EM QUE FOI APRESENTADO - PASSÍVEL DE REAPRESENTAÇÃO: SIM",
    43: "CHEQUE, DEVOLVIDO ANTERIORMENTE PELOS MOTIVOS 21, 22, 23, 24, 31 OU 34, NÃO-PASSÍVEL DE REAPRESENTAÇÃO EM VIRTUDE DE PERSISTIR O MOTIVO DA DEVOLUÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO",
    44: "CHEQUE PRESCRITO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO",
    45: "CHEQUE EMITIDO POR ENTIDADE OBRIGADA A REALIZAR MOVIMENTAÇÃO E UTILIZAÇÃO DE RECURSOS FINANCEIROS DO TESOURO NACIONAL MEDIANTE ORDEM BANCÁRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO",
    48: "CHEQUE DE VALOR SUPERIOR AO ESTABELECIDO, EMITIDO SEM A IDENTIFICAÇÃO DO BENEFICIÁRIO, DEVENDO SER DEVOLVIDO A QUALQUER TEMPO - PASSÍVEL DE REAPRESENTAÇÃO: SIM",
    49: "REMESSA NULA, CARACTERIZADA PELA REAPRESENTAÇÃO DE CHEQUE DEVOLVIDO PELOS MOTIVOS 12, 13, 14, 20, 25, 28, 30, 35, 43, 44 E 45, PODENDO A SUA DEVOLUÇÃO OCORRER A QUALQUER TEMPO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO",
}
MOTIVOS["toRetornoChequeDevolvido"] = _m
_m = {
    16: "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS",
    40: "NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS",
    41: "AUTOMATICAMENTE REJEITADA",
    42: "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE",
}
MOTIVOS["toRetornoCobrancaContratual"] = _m
_m = {
    3: "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO",
    4: "ESTADO -SIGLA DO ESTADO INVÁLIDA",
    5: "DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO",
    7: "VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00",
    8: "NOME DO SACADO -NÃO INFORMADO OU DESLOCADO",
    9: "AGENCIA/CONTA -AGÊNCIA ENCERRADA",
    10: "LOGRADOURO -NÃO INFORMADO OU DESLOCADO",
    11: "CEP -CEP NÃO NUMÉRICO",
    12: "SACADOR / AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)",
    13: "ESTADO/CEP -CEP INCOMPATÍVEL COM A SIGLA DO ESTADO",
    14: "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA",
    15: "NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO",
    18: "DATA DE ENTRADA -DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA",
    19: "OCORRÊNCIA -OCORRÊNCIA INVÁLIDA",
    21: "AG. COBRADORA - CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE/ESTADO DA AGÊNCIA DIFERENTE DO ESTADO DO SACADO/AG. COBRADORA NÃO CONSTA NO CADASTRO OU ENCERRANDO",
    22: "CARTEIRA -CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)",
    26: "AGÊNCIA/CONTA -AGÊNCIA/CONTA NÃO LIBERADA PARA OPERAR COM COBRANÇA",
    27: "CNPJ INAPTO -CNPJ DO CEDENTE INAPTO",
    29: "CÓDIGO EMPRESA -CATEGORIA DA CONTA INVÁLIDA",
    30: "ENTRADA BLOQUEADA -ENTRADAS BLOQUEADAS, CONTA SUSPENSA EM COBRANÇA",
    31: "AGÊNCIA/CONTA -CONTA NÃO TEM PERMISSÃO PARA PROTESTAR (CONTATE SEU GERENTE)",
    35: "VALOR DO IOF -IOF MAIOR QUE 5%",
    36: "QTDADE DE MOEDA -QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO",
    37: "CNPJ/CPF DO SACADO -NÃO NUMÉRICO OU IGUAL A ZEROS",
    42: "NOSSO NÚMERO -NOSSO NÚMERO FORA DE FAIXA",
    52: "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE",
    53: "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE - COBRANÇA MENSAGEM",
    54: "DATA DE VENCTO -BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS",
    55: "DEP/BCO CORRESP -CEP NÃO PERTENCE À DEPOSITÁRIA INFORMADA",
    56: "DT VENCTO/BCO CORRESP -VENCTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA",
    57: "DATA DE VENCTO -CEP SÓ DEPOSITÁRIA BCO DO BRASIL COM VENCTO INFERIOR A 8 DIAS",
    60: "ABATIMENTO -VALOR DO ABATIMENTO INVÁLIDO",
    61: "JUROS DE MORA -JUROS DE MORA MAIOR QUE O PERMITIDO",
    62: "DESCONTO -VALOR DO DESCONTO MAIOR QUE VALOR DO TÍTULO",
    63: "DESCONTO DE ANTECIPAÇÃO -VALOR DA IMPORTÂNCIA POR DIA DE DESCONTO (IDD) NÃO PERMITIDO",
    64: "DATA DE EMISSÃO -DATA DE EMISSÃO DO TÍTULO INVÁLIDA",
    65: "TAXA FINANCTO -TAXA INVÁLIDA (VENDOR)",
    66: "DATA DE VENCTO -INVALIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)",
    67: "VALOR/QTIDADE -VALOR DO TÍTULO/QUANTIDADE DE MOEDA INVÁLIDO",
    68: "CARTEIRA -CARTEIRA INVÁLIDA",
    69: "CARTEIRA -CARTEIRA INVÁLIDA PARA TÍTULOS COM RATEIO DE CRÉDITO",
    70: "AGÊNCIA/CONTA -CEDENTE NÃO CADASTRADO PARA FAZER RATEIO DE CRÉDITO",
    78: "AGÊNCIA/CONTA -DUPLICIDADE DE AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO DE CRÉDITO",
    80: "AGÊNCIA/CONTA -QUANTIDADE DE CONTAS BENEFICIÁRIAS DO RATEIO MAIOR DO QUE O PERMITIDO (MÁXIMO DE 30 CONTAS POR TÍTULO)",
    81: "AGÊNCIA/CONTA -CONTA PARA RATEIO DE CRÉDITO INVÁLIDA / NÃO PERTENCE AO ITAÚ",
    82: "DESCONTO/ABATI-MENTO -DESCONTO/ABATIMENTO NÃO PERMITIDO PARA TÍTULOS COM RATEIO DE CRÉDITO",
    83: "VALOR DO TÍTULO -VALOR DO TÍTULO MENOR QUE A SOMA DOS VALORES ESTIPULADOS PARA RATEIO",
    84: "AGÊNCIA/CONTA -AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO É A CENTRALIZADORA DE CRÉDITO DO CEDENTE",
    85: "AGÊNCIA/CONTA -AGÊNCIA/CONTA DO CEDENTE É CONTRATUAL / RATEIO DE CRÉDITO NÃO PERMITIDO",
    86: "TIPO DE VALOR -CÓDIGO DO TIPO DE VALOR INVÁLIDO / NÃO PREVISTO PARA TÍTULOS COM RATEIO DE CRÉDITO",
    87: "AGÊNCIA/CONTA -REGISTRO TIPO 4 SEM INFORMAÇÃO DE AGÊNCIAS/CONTAS BENEFICIÁRIAS DO RATEIO",
    90: "NRO DA LINHA -COBRANÇA MENSAGEM - NÚMERO DA LINHA DA MENSAGEM INVÁLIDO",
    91: "DAC -DAC AGÊNCIA / CONTA CORRENTE INVÁLIDO",
    92: "DAC -DAC AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO INVÁLIDO",
    93: "ESTADO -SIGLA ESTADO INVÁLIDA",
    94: "ESTADO -SIGLA ESTADA INCOMPATÍVEL COM CEP DO SACADO",
    95: "CEP -CEP DO SACADO NÃO NUMÉRICO OU INVÁLIDO",
    96: "ENDEREÇO -ENDEREÇO / NOME / CIDADE SACADO INVÁLIDO",
    97: "SEM MENSAGEM -COBRANÇA MENSAGEM SEM MENSAGEM (SÓ DE CAMPOS FIXOS), PORÉM COM REGISTRO DO TIPO 7 OU 8",
    98: "FLASH INVÁLIDO -REGISTRO MENSAGEM SEM FLASH CADASTRADO OU FLASH INFORMADO DIFERENTE DO CADASTRADO",
    99: "FLASH INVÁLIDO -CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE",
}
MOTIVOS["toRetornoEntradaRejeitadaCarne"] = _m
MOTIVOS["toRetornoRegistroRecusado"] = _m
_m = {
    1156: "NÃO PROTESTAR",
    2261: "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA",
}
MOTIVOS["toRetornoInstrucaoCancelada"] = _m
_m = {
    6007: "INCLUSÃO BLOQUEADA FACE A DETERMINAÇÃO JUDICIAL",
    6015: "INCONSISTÊNCIAS NAS INFORMAÇÕES DE ENDEREÇO",
    6023: "TÍTULO JÁ DECURSADO",
    6031: "INCLUSÃO CONDICIONADA A APRESENTAÇÃO DE DOCUMENTO DE DÍVIDA",
    6163: "EXCLUSÃO NÃO PERMITIDA, REGISTRO SUSPENSO",
    6171: "EXCLUSÃO PARA REGISTRO INEXISTENTE",
    6379: "REJEIÇÃO POR DADO(S) INCONSISTENTE(S)",
}
MOTIVOS["toRetornoInstrucaoNegativacaoExpressaRejeitada"] = _m
_m = {
    1610: "DOCUMENTAÇÃO SOLICITADA AO CEDENTE",
    3103: "INSUFICIENCIA DE DADOS NO MODELO 4006",
    3111: "SUSTAÇÃO SOLICITADA AG. CEDENTE",
    3129: "TITULO NAO ENVIADO A CARTORIO",
    3137: "AGUARDAR UM DIA UTIL APOS O VENCTO PARA PROTESTAR",
    3145: "DM/DMI SEM COMPROVANTE AUTENTICADO OU DECLARACAO",
    3152: "FALTA CONTRATO DE SERV(AG.CED:ENVIAR)",
    3160: "NOME DO PAGADOR INCOMPLETO/INCORRETO",
    3178: "NOME DO BENEFICIÁRIO INCOMPLETO/INCORRETO",
    3186: "NOME DO SACADOR INCOMPLETO/INCORRETO",
    3194: "TIT ACEITO: IDENTIF ASSINANTE DO CHEQ",
    3202: "TIT ACEITO: RASURADO OU RASGADO",
    3210: "TIT ACEITO: FALTA TIT.(AG.CED:ENVIAR)",
    3228: "ATOS DA CORREGEDORIA ESTADUAL",
    3236: "NAO FOI POSSIVEL EFETUAR O PROTESTO",
    3244: "PROTESTO SUSTADO / CEDENTE NÃO ENTREGOU A DOCUMENTAÇÃO",
    3251: "DOCUMENTACAO IRREGULAR",
    3269: "DATA DE EMISSÃO DO TÍTULO INVÁLIDA/IRREGULAR",
    3277: "ESPECIE INVALIDA PARA PROTESTO",
    3285: "PRAÇA NÃO ATENDIDA PELA REDE BANCÁRIA",
    3293: "CENTRALIZADORA DE PROTESTO NAO RECEBEU A DOCUMENTACAO",
    3301: "CGC/CPF DO SACADO INVÁLIDO/INCORRETO",
    3319: "SACADOR/AVALISTA E PESSOA FÍSICA",
    3327: "CEP DO SACADO INCORRETO",
    3335: "DEPOSITÁRIA INCOMPATÍVEL COM CEP DO SACADO",
    3343: "CGC/CPF SACADOR INVALIDO/INCORRETO",
    3350: "ENDEREÇO DO SACADO INSUFICIENTE",
    3368: "PRAÇA PAGTO INCOMPATÍVEL COM ENDEREÇO",
    3376: "FALTA NÚMERO/ESPÉCIE DO TÍTULO",
    3384: "TÍTULO ACEITO S/ ASSINATURA DO SACADOR",
    3392: "TÍTULO ACEITO S/ ENDOSSO CEDENTE OU IRREGULAR",
    3400: "TÍTULO SEM LOCAL OU DATA DE EMISSÃO",
    3418: "TÍTULO ACEITO COM VALOR EXTENSO DIFERENTE DO NUMÉRICO",
    3426: "TÍTULO ACEITO DEFINIR ESPÉCIE DA DUPLICATA",
    3434: "DATA EMISSÃO POSTERIOR AO VENCIMENTO",
    3442: "TÍTULO ACEITO DOCUMENTO NÃO PROSTESTÁVEL",
    3459: "TÍTULO ACEITO EXTENSO VENCIMENTO IRREGULAR",
    3467: "TÍTULO ACEITO FALTA NOME FAVORECIDO",
    3475: "TÍTULO ACEITO FALTA PRAÇA DE PAGAMENTO",
    3483: "TÍTULO ACEITO FALTA CPF ASSINANTE CHEQUE",
    3491: "FALTA NÚMERO DO TÍTULO (SEU NÚMERO)",
    3509: "CARTÓRIO DA PRAÇA COM ATIVIDADE SUSPENSA",
    3517: "DATA APRESENTACAO MENOR QUE A DATA VENCIMENTO",
    3525: "FALTA COMPROVANTE DA PRESTACAO DE SERVICO",
    3533: "CNPJ/CPF PAGADOR INCOMPATIVEL C/ TIPO DE DOCUMENTO",
    3541: "CNPJ/CPF SACADOR INCOMPATIVEL C/ ESPECIE",
    3558: "TIT ACEITO: S/ ASSINATURA DO PAGADOR",
    3566: "FALTA DATA DE EMISSAO DO TITULO",
    3574: "SALDO MAIOR QUE O VALOR DO TITULO",
    3582: "TIPO DE ENDOSSO INVALIDO",
    3590: "DEVOLVIDO POR ORDEM JUDICIAL",
    3608: "DADOS DO TITULO NAO CONFEREM COM DISQUETE",
    3616: "PAGADOR E SACADOR AVALISTA SÃO A MESMA PESSOA",
    3624: "COMPROVANTE ILEGIVEL PARA CONFERENCIA E MICROFILMAGEM",
    3632: "CONFIRMAR SE SAO DOIS EMITENTES",
    3640: "ENDERECO DO PAGADOR IGUAL AO DO SACADOR OU DO PORTADOR",
    3657: "ENDERECO DO BENEFICIÁRIO INCOMPLETO OU NAO INFORMADO",
    3665: "ENDERECO DO EMITENTE NO CHEQUE IGUAL AO DO BANCO PAGADOR",
    3673: "FALTA MOTIVO DA DEVOLUCAO NO CHEQUE OU ILEGIVEL",
    3681: "TITULO COM DIREITO DE REGRESSO VENCIDO",
    3699: "TITULO APRESENTADO EM DUPLICIDADE",
    3707: "LC EMITIDA MANUALMENTE (TITULO DO BANCO/CA)",
    3715: "NAO PROTESTAR LC (TITULO DO BANCO/CA)",
    3723: "ELIMINAR O PROTESTO DA LC (TITULO DO BANCO/CA)",
    3731: "TITULO JA PROTESTADO",
    3749: "TITULO - FALTA TRADUCAO POR TRADUTOR PUBLICO",
    3756: "FALTA DECLARACAO DE SALDO ASSINADA NO TITULO",
    3764: "CONTRATO DE CAMBIO - FALTA CONTA GRAFICA",
    3772: "PAGADOR FALECIDO",
    3780: "ESPECIE DE TITULO QUE O BANCO NAO PROTESTA",
    3798: "AUSENCIA DO DOCUMENTO FISICO",
    3806: "ORDEM DE PROTESTO SUSTADA, MOTIVO",
    3814: "PAGADOR APRESENTOU QUITAÇÃO DO TÍTULO",
    3822: "PAGADOR IRÁ NEGOCIAR COM BENEFICIÁRIO",
    3830: "CPF INCOMPATÍVEL COM A ESPÉCIE DO TÍTULO",
    3848: "TÍTULO DE OUTRA JURISDIÇÃO TERRITORIAL",
    3855: "TÍTULO COM EMISSÃO ANTERIOR A CONCORDATA DO PAGADOR",
    3863: "PAGADOR CONSTA NA LISTA DE FALÊNCIA",
    3871: "APRESENTANTE NÃO ACEITA PUBLICAÇÃO DE EDITAL",
    3889: "CARTÓRIO COM PROBLEMAS OPERACIONAIS",
    3897: "ENVIO DE TITULOS PARA PROTESTO TEMPORARIAMENTE PARALISADO",
    3905: "BENEFICIÁRIO COM CONTA EM COBRANCA SUSPENSA",
    3913: "CEP DO PAGADOR É UMA CAIXA POSTAL",
    3921: "ESPÉCIE NÃO PROTESTÁVEL NO ESTADO",
    3939: "FALTA ENDEREÇO OU DOCUMENTO DO SACADOR AVALISTA",
    3947: "CORRIGIR A ESPECIE DO TITULO",
    3954: "ERRO DE PREENCHIMENTO DO TITULO",
    3962: "VALOR DIVERGENTE ENTRE TITULO E COMPROVANTE",
    3970: "CONDOMINIO NAO PODE SER PROTESTADO P/ FINS FALIMENTARES",
    3988: "VEDADA INTIMACAO POR EDITAL PARA PROTESTO FALIMENTAR",
}
MOTIVOS["toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente"] = _m
_m = {
    1: "INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE",
    3: "CONTA NÃO TEM PERMISSÃO PARA PROTESTAR (CONTATE SEU GERENTE)",
    6: "NOSSO NÚMERO IGUAL A ZEROS",
    9: "CGC/CPF DO SACADOR/AVALISTA INVÁLIDO",
    10: "VALOR DO ABATIMENTO IGUAL OU MAIOR QUE O VALOR DO TÍTULO",
    11: "SEGUNDA INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE",
    14: "REGISTRO EM DUPLICIDADE",
    15: "CNPJ/CPF INFORMADO SEM NOME DO SACADOR/AVALISTA",
    19: "VALOR DO ABATIMENTO MAIOR QUE 90% DO VALOR DO TÍTULO",
    20: "EXISTE SUSTACAO DE PROTESTO PENDENTE PARA O TITULO",
    21: "TÍTULO NÃO REGISTRADO NO SISTEMA",
    22: "TÍTULO BAIXADO OU LIQUIDADO",
    23: "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO",
    24: "INSTRUÇÃO INCOMPATÍVEL - EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO",
    25: "INSTRUÇÃO INCOMPATÍVEL - NÃO EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO",
    26: "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO",
    27: "INSTRUÇÃO NÃO ACEITA POR NÃO TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO",
    28: "JÁ EXISTE UMA MESMA INSTRUÇÃO CADASTRADA ANTERIORMENTE PARA O TÍTULO",
    29: "VALOR LÍQUIDO + VALOR DO ABATIMENTO DIFERENTE DO VALOR DO TÍTULO REGISTRADO, OU VALORDO ABATIMENTO MAIOR QUE 90% DO VALOR DO TÍTULO",
    30: "EXISTE UMA INSTRUÇÃO DE NÃO PROTESTAR ATIVA PARA O TÍTULO",
    31: "EXISTE UMA OCORRÊNCIA DO SACADO QUE BLOQUEIA A INSTRUÇÃO",
    32: "DEPOSITÁRIA DO TÍTULO = 9999 OU CARTEIRA NÃO ACEITA PROTESTO",
    33: "ALTERAÇÃO DE VENCIMENTO IGUAL À REGISTRADA NO SISTEMA OU QUE TORNA O TÍTULO VENCIDO",
    34: "INSTRUÇÃO DE EMISSÃO DE AVISO DE COBRANÇA PARA TÍTULO VENCIDO ANTES DO VENCIMENTO",
    35: "SOLICITAÇÃO DE CANCELAMENTO DE INSTRUÇÃO INEXISTENTE",
    36: "TÍTULO SOFRENDO ALTERAÇÃO DE CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)",
    37: "INSTRUÇÃO NÃO PERMITIDA PARA A CARTEIRA",
    38: "INSTRUÇÃO NÃO PERMITIDA PARA TÍTULO COM RATEIO DE CRÉDITO",
    40: "INSTRUÇÃO INCOMPATÍVEL – NÃO EXISTE INSTRUÇÃO DE NEGATIVAÇÃO EXPRESSA PARA O TÍTULO",
    41: "INSTRUÇÃO NÃO PERMITIDA – TÍTULO COM ENTRADA EM NEGATIVAÇÃO EXPRESSA",
    42: "INSTRUÇÃO NÃO PERMITIDA – TÍTULO COM NEGATIVAÇÃO EXPRESSA CONCLUÍDA",
    43: "PRAZO INVÁLIDO PARA NEGATIVAÇÃO EXPRESSA – MÍNIMO: 02 DIAS CORRIDOS APÓS O VENCIMENTO",
    45: "INSTRUÇÃO INCOMPATÍVEL PARA O MESMO TÍTULO NESTA DATA",
    47: "INSTRUÇÃO NÃO PERMITIDA – ESPÉCIE INVÁLIDA",
    48: "DADOS DO PAGADOR INVÁLIDOS ( CPF / CNPJ / NOME )",
    49: "DADOS DO ENDEREÇO DO PAGADOR INVÁLIDOS",
    50: "DATA DE EMISSÃO DO TÍTULO INVÁLIDA",
    51: "INSTRUÇÃO NÃO PERMITIDA – TÍTULO COM NEGATIVAÇÃO EXPRESSA AGENDADA",
}
MOTIVOS["toRetornoInstrucaoRejeitada"] = _m
_m = {
    6049: "INFORMAÇÃO DOS CORREIOS – MUDOU-SE",
    6056: "INFORMAÇÃO DOS CORREIOS – DEVOLVIDO POR INFORMAÇÃO PRESTADA PELO SINDICO OU PORTEIRO",
    6064: "INFORMAÇÃO DOS CORREIOS – DEVOLVIDO POR INCONSISTÊNCIA NO ENDEREÇO",
    6072: "INFORMAÇÃO DOS CORREIOS – DESCONHECIDO",
    6080: "INFORMAÇÃO DOS CORREIOS – RECUSADO",
    6098: "INFORMAÇÃO DOS CORREIOS – AUSENTE",
    6106: "INFORMAÇÃO DOS CORREIOS – NÃO PROCURADO",
    6114: "INFORMAÇÃO DOS CORREIOS – FALECIDO",
    6122: "INFORMAÇÃO DOS CORREIOS – NÃO ESPECIFICADO",
    6130: "INFORMAÇÃO DOS CORREIOS – CAIXA POSTAL INEXISTENTE",
    6148: "INFORMAÇÃO DOS CORREIOS – DEVOLUÇÃO DO COMUNICADO DO CORREIO",
    6155: "INFORMAÇÃO DOS CORREIOS – OUTROS MOTIVOS",
    6478: "AR - ENTREGUE COM SUCESSO",
    6486: "INCLUSAO PARA REGISTRO JA EXISTENTE/RECUSADO",
    6494: "AR - CARTA EXTRAVIADA E NÃO ENTREGUE",
    6502: "AR - CARTA ROUBADA E NÃO ENTREGUE",
    6510: "AR - AUSENTE - ENCAMINHADO PARA ENTREGA INTERNA",
    6528: "AR INUTILIZADO - NÃO RETIRADO NOS CORREIOS APÓS 3 TENTATIVAS",
    6536: "AR - ENDERECO INCORRETO",
    6544: "AR - NAO PROCURADO – DEVOLVIDO AO REMETENTE",
    6551: "AR - NÃO ENTREGUE POR FALTA DE APRESENTAR DOCUMENTO COM FOTO",
    6569: "AR - MUDOU-SE",
    6577: "AR - DESCONHECIDO",
    6585: "AR - RECUSADO",
    6593: "AR - ENDERECO INSUFICIENTE",
    6601: "AR - NAO EXISTE O NUMERO INDICADO",
    6618: "AR – AUSENTE",
    6627: "AR - CARTA NAO PROCURADA NA UNIDADE DOS CORREIOS",
    6635: "AR – FALECIDO",
    6643: "AR - DEVIDO A DEVOLUCAO DO COMUNICADO DO CORREIO",
}
MOTIVOS["toRetornoNegativacaoExpressaInformacional"] = _m
_m = {
    1: "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO",
    2: "ESTADO COM DETERMINAÇÃO LEGAL QU EIMPEDE A INSCRIÇÃO DE INADIMPLENTES NOS CADASTROS DE PROTEÇÃO AO CRÉDITO NO PRAZO SOLICITADO – PRAZO SUPERIOR AO SOLICITADO",
    3: "BOLETO NÃO LIQUIDADO NO DESCONTO DE DUPLICATAS E TRANSFERIDO PARA COBRANÇA SIMPLES",
}
MOTIVOS["toRetornoRegistroConfirmado"] = _m

LIQUIDACAO = {"AA": "CAIXA ELETRÔNICO BANCO ITAÚ", "AC": "PAGAMENTO EM CARTÓRIO AUTOMATIZADO", "AO": "ACERTO ONLINE", "BC": "BANCOS CORRESPONDENTES", "BF": "ITAÚ BANKFONE", "BL": "ITAÚ BANKLINE", "B0": "OUTROS BANCOS – RECEBIMENTO OFF-LINE", "B1": "OUTROS BANCOS – PELO CÓDIGO DE BARRAS", "B2": "OUTROS BANCOS – PELA LINHA DIGITÁVEL", "B3": "OUTROS BANCOS – PELO AUTO ATENDIMENTO", "B4": "OUTROS BANCOS – RECEBIMENTO EM CASA LOTÉRICA", "B5": "OUTROS BANCOS – CORRESPONDENTE", "B6": "OUTROS BANCOS – TELEFONE", "B7": "OUTROS BANCOS – ARQUIVO ELETRÔNICO", "CC": "AGÊNCIA ITAÚ – COM CHEQUE DE OUTRO BANCO ou (CHEQUE ITAÚ)", "CI": "CORRESPONDENTE ITAÚ", "CK": "SISPAG – SISTEMA DE CONTAS A PAGAR ITAÚ", "CP": "AGÊNCIA ITAÚ – POR DÉBITO EM CONTA CORRENTE, CHEQUE ITAÚ OU DINHEIRO", "DG": "AGÊNCIA ITAÚ – CAPTURADO EM OFF-LINE", "LC": "PAGAMENTO EM CARTÓRIO DE PROTESTO COM CHEQUE", "EA": "TERMINAL DE CAIXA", "Q0": "AGENDAMENTO – PAGAMENTO AGENDADO VIA BANKLINE OU OUTRO CANAL ELETRÔNICO E LIQUIDADO NA DATA INDICADA", "RA": "DIGITAÇÃO – REALIMENTAÇÃO AUTOMÁTICA", "ST": "PAGAMENTO VIA SELTEC"}
OUTRAS = "toRetornoOutrasOcorrencias"
# The codes of a payment: settled, settled in part, settled at the notary's, written off
# by a credit through Sispag. A cheque pending or cleared reports on a payment told
# apart; "baixa por ter sido liquidado" writes off what a settlement already told.
PAGAMENTOS = {"400": {6, 7, 8, 59}, "240": {6, 8}}
# Reasons of four digits: the payer's allegations, cancelled instructions and protest.
MOTIVO_LONGO = {"toRetornoAlegacaoDoSacado", "toRetornoInstrucaoCancelada",
                "toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente"}


def tipo_itau(layout, cod):
    return (TIPOS240 if layout == "240" else TIPOS400).get(cod) or TIPOS_COMUNS.get(cod) or OUTRAS


def descricao_itau(layout, cod):
    if tipo_itau(layout, cod) != OUTRAS:
        t = (DESC240 if layout == "240" else DESC400).get(cod) or DESC_COMUM.get(cod)
        if t is not None:
            return t
    return "%02d - Ocorrência sem descrição" % cod


def motivo_itau(tipo, m):
    t = MOTIVOS.get(tipo, {}).get(m)
    return t if t is not None else "%02d - Outros Motivos" % m


# ---------------------------------------------------------------- slips

CURTAS = {"116", "117", "119", "134", "135", "136", "104", "147", "105", "112", "212", "166", "113", "126", "131",
          "145", "150", "168"}


def dac_itau(ced, w, nn):
    if w in CURTAS:
        return str(mod10(w + nn))
    return str(mod10(z(digitos(ced["agencia"]), 4) + z(digitos(ced["conta"]), 5) + w + nn))


def boleto_itau(ced, t):
    w, nn = carteira_larga(t["carteira"], 3), z(seq(t), 8)
    dac = dac_itau(ced, w, nn)
    cabeca = "341" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10)
    livre = w + nn + dac + z(digitos(ced["agencia"]), 4) + z(digitos(ced["conta"]), 5) + \
        (digitos(ced.get("conta_digito")) or "0") + "000"
    return saida_boleto(barras_de(cabeca + livre), dac, w + "/" + nn + "-" + dac)


# ---------------------------------------------------------------- remittances, transcribed

ESP400 = {"DM": "01", "NP": "02", "NS": "03", "ME": "04", "RC": "05", "CT": "06", "CS": "07", "DS": "08", "LC": "09",
          "ND": "13", "DD": "15", "EC": "16", "PS": "17"}
ESP240 = {"DM": "01", "NP": "02", "NS": "03", "ME": "04", "RC": "05", "CTR": "06", "CSG": "07", "DS": "08",
          "LC": "09", "ND": "13", "DD": "15", "EC": "16", "CPS": "17", "BDP": "18"}
ESPECIAIS = {"102", "103", "107", "172", "173", "196"}
REMESSA = {"400": {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04"},
           "240": {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04"}}
LOCAL = "Pagar preferencialmente nas agencias do BANCO ITAU SA"


def uteis(de, ate):
    d0, d1 = datetime.date.fromisoformat(de), datetime.date.fromisoformat(ate)
    n = 0
    while d0 < d1:
        d0 += datetime.timedelta(days=1)
        n += d0.weekday() < 5
    return n


def dias_protesto_itau(t):
    """The protest days of a title protested after its due date, in working days when
    the title counts so; 0 otherwise."""
    p = t.get("data_protesto")
    if not p or p <= t["vencimento"]:
        return 0
    if t.get("dias_uteis"):
        return uteis(t["vencimento"], p)
    return (datetime.date.fromisoformat(p) - datetime.date.fromisoformat(t["vencimento"])).days


def instrucao1_itau(t):
    propria = (t.get("instrucao1") or "").strip()
    codigo = ""
    if t.get("data_protesto") and t["data_protesto"] > t["vencimento"]:
        codigo = "35" if t.get("dias_uteis") else "34"
    if codigo and propria.rjust(2, "0") == "00":
        return codigo
    return z(propria or 0, 2)


def endereco(s):
    return " ".join([s.get("logradouro", ""), s.get("numero", ""), s.get("complemento", "")])


def data_se(t, campo, valor, fmt):
    return data(t.get(campo), fmt) if cents(t, valor) > 0 and t.get(campo) else "0" * len(fmt)


def tipo_pagador(s):
    return {"fisica": "1", "juridica": "2"}.get(s.get("pessoa", "fisica"), "9")


def tipo_avalista(av):
    return {"fisica": "1", "juridica": "2", "outras": "9"}.get(av.get("pessoa"), "0") if av else "0"


def registros_itau_400(d):
    ced, agora = d["cedente"], d["agora"]
    ag, ct, dv = z(digitos(ced["agencia"]), 4), z(digitos(ced["conta"]), 5), ced["conta_digito"]
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 30, ag), (31, 32, "00"), (33, 37, ct),
             (38, 38, dv), (39, 46, " " * 8), (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "341"),
             (80, 94, a("BANCO ITAU SA", 15)), (95, 100, data(agora, "ddmmyy")), (101, 394, " " * 294),
             (395, 400, "000001")]]
    for t in d["titulos"]:
        s = t["sacado"]
        av = s.get("avalista", {})
        w, nn = carteira_larga(t["carteira"], 3), z(seq(t), 8)
        mov = REMESSA["400"].get(t.get("ocorrencia"), "01")
        esp = ESP400.get(t.get("especie", "DM").strip(), "99")
        dias = dias_protesto_itau(t)
        tp = z(tipo_pagador(s), 2)
        if w in ESPECIAIS:
            recs.append([
                (1, 2, "61"), (3, 6, ag), (7, 8, "00"), (9, 13, ct), (14, 14, dv), (15, 17, w), (18, 25, nn),
                (26, 26, dac_itau(ced, w, nn)), (27, 27, "0"), (28, 31, "R$  "), (32, 44, z(centavos(t["valor"]), 13)),
                (45, 54, maiusculas(a(t.get("seu_numero"), 10))), (55, 60, data(t["vencimento"], "ddmmyy")),
                (61, 62, esp), (63, 63, "A" if t.get("aceite") else "N"),
                (64, 69, data(t.get("data_documento"), "ddmmyy")), (70, 71, tp),
                (72, 86, z(digitos(s.get("cnpjcpf")) or 0, 15)), (87, 116, maiusculas(a(s["nome"], 30))),
                (117, 125, " " * 9), (126, 165, maiusculas(a(endereco(s), 40))),
                (166, 177, maiusculas(a(s.get("bairro"), 12))), (178, 185, z(digitos(s.get("cep")) or 0, 8)),
                (186, 200, maiusculas(a(s.get("cidade"), 15))), (201, 202, maiusculas(a(s.get("uf"), 2))),
                (203, 232, maiusculas(a(av.get("nome"), 30))), (233, 236, " " * 4),
                (237, 291, maiusculas(a(sem_acentos(LOCAL), 55))), (292, 346, " " * 55), (347, 348, "01"),
                (349, 363, digitos(av.get("cnpjcpf")).ljust(15, "0")), (364, 394, " " * 31),
                (395, 400, z(len(recs) + 1, 6))])
            msg = t.get("mensagem", [])
            if msg:
                recs.append([(1, 2, "62")] + [(3 + 69 * i, 71 + 69 * i, maiusculas(a(msg[i] if i < len(msg) else "", 69)))
                                              for i in range(5)] + [(348, 394, " " * 47),
                                                                    (395, 400, z(len(recs) + 1, 6))])
            continue
        recs.append([
            (1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 21, ag), (22, 23, "00"),
            (24, 28, ct), (29, 29, dv), (30, 33, " " * 4), (34, 37, "0000"),
            (38, 62, maiusculas(a(t.get("seu_numero"), 25))), (63, 70, nn), (71, 83, "0" * 13), (84, 86, w),
            (87, 107, " " * 21), (108, 108, "I"), (109, 110, mov), (111, 120, maiusculas(a(t["documento"], 10))),
            (121, 126, data(t["vencimento"], "ddmmyy")), (127, 139, z(centavos(t["valor"]), 13)),
            (140, 142, "341"), (143, 147, "00000"), (148, 149, esp), (150, 150, "A" if t.get("aceite") else "N"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 158, instrucao1_itau(t)),
            (159, 160, z((t.get("instrucao2") or "").strip() or 0, 2)), (161, 173, z(cents(t, "juros"), 13)),
            (174, 179, data_se(t, "data_desconto", "desconto", "ddmmyy")), (180, 192, z(cents(t, "desconto"), 13)),
            (193, 205, z(cents(t, "iof"), 13)), (206, 218, z(cents(t, "abatimento"), 13)), (219, 220, tp),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 264, maiusculas(a(s["nome"], 30))),
            (265, 274, " " * 10), (275, 314, maiusculas(a(endereco(s), 40))),
            (315, 326, maiusculas(a(s.get("bairro"), 12))), (327, 334, z(digitos(s.get("cep")) or 0, 8)),
            (335, 349, maiusculas(a(s.get("cidade"), 15))), (350, 351, maiusculas(a(s.get("uf"), 2))),
            (352, 381, maiusculas(a(av.get("nome"), 30))), (382, 385, " " * 4),
            (386, 391, data_se(t, "data_juros", "juros", "ddmmyy")), (392, 393, z(dias, 2)), (394, 394, " "),
            (395, 400, z(len(recs) + 1, 6))])
        if float(t.get("multa") or 0) > 0:
            recs.append([(1, 1, "2"), (2, 2, "1" if t.get("multa_fixa") else "2"),
                         (3, 10, data(t.get("data_multa"), "ddmmyyyy")), (11, 23, z(centesimos(t["multa"]), 13)),
                         (24, 394, " " * 371), (395, 400, z(len(recs) + 1, 6))])
        if s.get("email") or digitos(av.get("cnpjcpf")):
            recs.append([(1, 1, "5"), (2, 121, maiusculas(a(s.get("email"), 120))), (122, 123, z(tipo_avalista(av), 2)),
                         (124, 137, z(digitos(av.get("cnpjcpf")) or 0, 14)), (138, 177, maiusculas(a(endereco(av), 40))),
                         (178, 189, maiusculas(a(av.get("bairro"), 12))), (190, 197, z(digitos(av.get("cep")) or 0, 8)),
                         (198, 212, maiusculas(a(av.get("cidade"), 15))), (213, 214, maiusculas(a(av.get("uf"), 2))),
                         (215, 394, " " * 180), (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


def registros_itau_240(d):
    ced, agora = d["cedente"], d["agora"]
    cnpj = z(digitos(ced["cnpjcpf"]), 14)
    ag, ct, dv = digitos(ced["agencia"]), digitos(ced["conta"]), ced["conta_digito"]
    recs = [[(1, 3, "341"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, cnpj),
             (33, 52, " " * 20), (53, 57, z(ag, 5)), (58, 58, " "), (59, 70, z(ct, 12)), (71, 71, " "), (72, 72, dv),
             (73, 102, a(ced["nome"], 30)), (103, 132, a("BANCO ITAU SA", 30)), (133, 142, " " * 10), (143, 143, "1"),
             (144, 151, data(agora, "ddmmyyyy")), (152, 157, data(agora, "hhnnss")), (158, 163, z(d["remessa"], 6)),
             (164, 166, "040"), (167, 171, "00000"), (172, 225, " " * 54), (226, 228, "000"), (229, 240, " " * 12)],
            [(1, 3, "341"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "  "), (14, 16, "030"),
             (17, 17, " "), (18, 18, "2"), (19, 33, z(cnpj, 15)), (34, 53, " " * 20), (54, 58, z(ag, 5)), (59, 59, " "),
             (60, 71, z(ct, 12)), (72, 72, " "), (73, 73, dv), (74, 103, a(ced["nome"], 30)), (104, 183, " " * 80),
             (184, 191, z(d["remessa"], 8)), (192, 199, data(agora, "ddmmyyyy")), (200, 207, "0" * 8),
             (208, 240, " " * 33)]]
    n, total = 0, 0
    for t in d["titulos"]:
        s = t["sacado"]
        av = s.get("avalista", {})
        w, nn = carteira_larga(t["carteira"], 3), z(seq(t), 8)
        mov = REMESSA["240"].get(t.get("ocorrencia"), "01")
        baixa = bool(t.get("data_baixa")) and t["data_baixa"] > t["vencimento"]
        total += centavos(t["valor"])
        n += 1
        recs.append(cabeca_240("341", n, "P", mov) + [
            (18, 18, "0"), (19, 22, z(ag, 4)), (23, 23, " "), (24, 30, "0" * 7), (31, 35, z(ct, 5)), (36, 36, " "),
            (37, 37, dv), (38, 40, w), (41, 48, nn), (49, 49, dac_itau(ced, w, nn)), (50, 57, " " * 8),
            (58, 62, "00000"), (63, 72, a(t["documento"], 10)), (73, 77, " " * 5),
            (78, 85, data(t["vencimento"], "ddmmyyyy")), (86, 100, z(centavos(t["valor"]), 15)), (101, 105, "00000"),
            (106, 106, "0"), (107, 108, a(ESP240.get(t.get("especie", "DM").strip().upper(), "99"), 2)),
            (109, 109, "A" if t.get("aceite") else "N"), (110, 117, data(t.get("data_documento"), "ddmmyyyy")),
            (118, 118, "0"), (119, 126, data_se(t, "data_juros", "juros", "ddmmyyyy")),
            (127, 141, z(cents(t, "juros"), 15)), (142, 142, "0"),
            (143, 150, data_se(t, "data_desconto", "desconto", "ddmmyyyy")), (151, 165, z(cents(t, "desconto"), 15)),
            (166, 180, z(cents(t, "iof"), 15)), (181, 195, z(cents(t, "abatimento"), 15)),
            (196, 220, a(t.get("seu_numero"), 25)), (221, 221, "0"), (222, 223, z(dias_protesto_itau(t), 2)),
            (224, 224, "1" if baixa else "0"),
            (225, 226, z((datetime.date.fromisoformat(t["data_baixa"]) -
                          datetime.date.fromisoformat(t["vencimento"])).days if baixa else 0, 2)),
            (227, 240, "0" * 13 + " ")])
        n += 1
        recs.append(cabeca_240("341", n, "Q", mov) + [
            (18, 18, tipo_pagador(s)), (19, 33, z(digitos(s.get("cnpjcpf")) or 0, 15)), (34, 63, a(s["nome"], 30)),
            (64, 73, " " * 10), (74, 113, a(endereco(s), 40)), (114, 128, a(s.get("bairro"), 15)),
            (129, 136, z(digitos(s.get("cep")) or 0, 8)), (137, 151, a(s.get("cidade"), 15)),
            (152, 153, a(s.get("uf"), 2)), (154, 154, tipo_avalista(av)), (155, 169, z(digitos(av.get("cnpjcpf")) or 0, 15)),
            (170, 199, a(av.get("nome"), 30)), (200, 209, " " * 10), (210, 212, "000"), (213, 240, " " * 28)])
        if mov == "01":
            multa = float(t.get("multa") or 0) > 0
            n += 1
            recs.append(cabeca_240("341", n, "R", mov) + [
                (18, 18, "0"), (19, 26, "0" * 8), (27, 41, "0" * 15), (42, 42, "0"), (43, 50, "0" * 8),
                (51, 65, "0" * 15), (66, 66, ("1" if t.get("multa_fixa") else "2") if multa else "0"),
                (67, 74, data(t.get("data_multa") or (datetime.date.fromisoformat(t["vencimento"]) +
                                                       datetime.timedelta(days=1)).isoformat(), "ddmmyyyy")
                 if multa else "0" * 8),
                (75, 89, z(centesimos(t.get("multa") or 0), 15)), (90, 199, " " * 110), (200, 207, "0" * 8),
                (208, 215, "0" * 8), (216, 216, " "), (217, 228, "0" * 12), (229, 230, "  "), (231, 231, "0"),
                (232, 240, " " * 9)])
    recs.append([(1, 3, "341"), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(n + 2, 6)),
                 (24, 29, z(n, 6)), (30, 46, z(total, 17)), (47, 115, "0" * 69), (116, 240, " " * 125)])
    recs.append([(1, 3, "341"), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
                 (24, 29, z(n + 4, 6)), (30, 35, "0" * 6), (36, 240, " " * 205)])
    return recs


# ---------------------------------------------------------------- returns

# Two-digit reasons at 378-385 (CNAB 400) or 214-223 (CNAB 240), by code; four-digit
# ones at 302-305 for the allegation, cancellation and protest codes.
MOTIVOS_FIXTURE = {2: [1, 0, 0, 3], 3: [0, 5, 0, 17], 6: [12], 15: [5, 11], 16: [1, 51], 17: [2, 87], 18: [42],
                   60: [99], 69: [11, 35], 74: [60], 79: [61], 9: [0]}
MOTIVO4_FIXTURE = {25: 1834, 57: 2261, 24: 3988}
CANAIS = ["AA", "b1 ", "CK", "Q0", "ZZ", "ST", "  "]


def codigos(layout):
    return sorted(set(TIPOS240 if layout == "240" else TIPOS400) | set(TIPOS_COMUNS)) + [99]


def retorno(layout, d):
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    cnpj = digitos(ced["cnpjcpf"])
    ag, ct, dv = z(digitos(ced["agencia"]), 4), z(digitos(ced["conta"]), 5), ced["conta_digito"]
    linhas, esperado = [], []
    if layout == "400":
        linhas.append(monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 30, ag), (31, 32, "00"),
                             (33, 37, ct), (38, 38, dv), (39, 46, " " * 8), (47, 76, a(ced["nome"], 30)),
                             (77, 79, "341"), (80, 94, a("BANCO ITAU SA", 15)), (95, 100, hoje.strftime("%d%m%y")),
                             (101, 105, "01600"), (106, 108, "BPI"), (109, 113, z(d["arquivo"], 5)),
                             (114, 119, hoje.strftime("%d%m%y")), (120, 394, " " * 275), (395, 400, "000001")], 400))
    else:
        linhas.append(monta([(1, 3, "341"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"),
                             (19, 32, z(cnpj, 14)), (33, 52, " " * 20), (53, 57, z(ag, 5)), (58, 58, " "),
                             (59, 70, z(ct, 12)), (71, 71, " "), (72, 72, dv), (73, 102, a(ced["nome"], 30)),
                             (103, 132, a("BANCO ITAU SA", 30)), (133, 142, " " * 10), (143, 143, "2"),
                             (144, 151, hoje.strftime("%d%m%Y")), (152, 157, "120000"), (158, 163, z(d["arquivo"], 6)),
                             (164, 240, " " * 77)], 240))
        linhas.append(monta([(1, 3, "341"), (4, 7, "0001"), (8, 8, "1"), (9, 240, " " * 232)], 240))
    for i, cod in enumerate(codigos(layout)):
        nn = 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAMENTOS[layout] else 0
        tipo = tipo_itau(layout, cod)
        motivos = MOTIVOS_FIXTURE.get(cod, [])
        canal = CANAIS[i % len(CANAIS)] if layout == "400" else ""
        if layout == "400" and tipo in MOTIVO_LONGO:
            m4 = MOTIVO4_FIXTURE.get(cod, 0)
            mot_cod = [z(m4, 4)] if m4 else []
            mot_txt = [motivo_itau(tipo, m4)] if m4 else []
            campo4, campo2 = z(m4, 4), "0" * 8
        else:
            mot_cod = [z(m, 2) for m in motivos if m]
            mot_txt = [motivo_itau(tipo, m) for m in motivos if m]
            campo4, campo2 = "0000", "".join(z(m, 2) for m in (motivos + [0] * 4)[:4])
        if layout == "400":
            linhas.append(monta([
                (1, 1, "1"), (2, 3, "02"), (4, 17, z(cnpj, 14)), (18, 21, ag), (22, 23, "00"), (24, 28, ct),
                (29, 29, dv), (30, 37, " " * 8), (38, 62, a("SN%d" % i, 25)), (63, 70, z(nn, 8)), (71, 82, " " * 12),
                (83, 85, "109"), (86, 93, z(nn, 8)), (94, 94, "0"), (95, 107, " " * 13), (108, 108, "I"),
                (109, 110, z(cod, 2)), (111, 116, hoje.strftime("%d%m%y")), (117, 126, a("DOC%d" % i, 10)),
                (127, 146, " " * 20), (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)),
                (166, 168, "341"), (169, 172, "0101"), (173, 173, "0"), (174, 175, "01"), (176, 188, z(250, 13)),
                (189, 214, " " * 26), (215, 227, z(0, 13)), (228, 240, z(0, 13)), (241, 253, z(0, 13)),
                (254, 266, z(pago, 13)), (267, 279, z(50 if pago else 0, 13)), (280, 292, z(0, 13)),
                (293, 295, " " * 3), (296, 301, hoje.strftime("%d%m%y") if pago else "000000"), (302, 305, campo4),
                (306, 324, " " * 19), (325, 354, a("PAGADOR %d" % i, 30)), (355, 377, " " * 23),
                (378, 385, campo2), (386, 392, " " * 7), (393, 394, a(canal, 2)),
                (395, 400, z(len(linhas) + 1, 6))], 400))
        else:
            n = len(linhas) - 1
            linhas.append(monta(cabeca_240("341", n, "T", z(cod, 2)) + [
                (18, 22, z(ag, 5)), (23, 23, " "), (24, 35, z(ct, 12)), (36, 36, " "), (37, 37, dv), (38, 40, "109"),
                (41, 48, z(nn, 8)), (49, 49, "0"), (50, 57, " " * 8), (58, 58, "1"), (59, 68, a("DOC%d" % i, 10)),
                (69, 73, " " * 5), (74, 81, venc.strftime("%d%m%Y")), (82, 96, z(valor, 15)), (97, 99, "341"),
                (100, 104, "00101"), (105, 105, " "), (106, 130, a("SN%d" % i, 25)), (131, 132, "09"), (133, 133, "2"),
                (134, 148, z(cnpj, 15)), (149, 188, a("PAGADOR %d" % i, 40)), (189, 198, " " * 10),
                (199, 213, z(250, 15)), (214, 223, "".join(z(m, 2) for m in (motivos + [0] * 5)[:5])),
                (224, 240, " " * 17)], 240))
            linhas.append(monta(cabeca_240("341", n + 1, "U", z(cod, 2)) + [
                (18, 32, z(50 if pago else 0, 15)), (33, 47, z(0, 15)), (48, 62, z(0, 15)), (63, 77, z(0, 15)),
                (78, 92, z(pago, 15)), (93, 107, z(pago, 15)), (108, 122, z(0, 15)), (123, 137, z(0, 15)),
                (138, 145, hoje.strftime("%d%m%Y")), (146, 153, hoje.strftime("%d%m%Y") if pago else "0" * 8),
                (154, 240, " " * 87)], 240))
        esperado.append({
            "tipo": tipo, "codigo": z(cod, 2), "descricao": descricao_itau(layout, cod), "motivos": mot_cod,
            "descricoes": mot_txt, "nosso_numero": nn, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod in PAGAMENTOS[layout], "liquidacao": a(canal, 2) if layout == "400" else "",
            "canal": LIQUIDACAO.get(canal.strip().upper(), "")})
    if layout == "400":
        linhas.append("9" + "2" + "01" + "341" + " " * 387 + z(len(linhas) + 1, 6))
    else:
        linhas.append("341" + "0001" + "5" + " " * 9 + z(len(linhas), 6) + " " * 217)
        linhas.append("341" + "9999" + "9" + " " * 9 + "000001" + z(len(linhas) + 1, 6) + "0" * 6 + " " * 205)
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_itau(ced, t),
              lambda layout, d: registros_itau_400(d) if layout == "400" else registros_itau_240(d), retorno)
