#!/usr/bin/env python3
"""The reference of Santander (033): its slips from the bank's published rules (the own
number's digit by modulo 11 over the own number alone), its CNAB 400 (detail and one
message record per line) and CNAB 240 (P alone for an instruction; P, Q, R with a
fine, and S for a registration) remittances field by field, and returns with every
occurrence code of the bank's table, read by the bank's own readers. Subcommands as
ref_brasil.py's.
"""
import datetime

from boleto_ref import a, calc, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_brasil import barras_de, cabeca_240, carteira_larga, cents, centesimos, principal, saida_boleto, seq

# ---------------------------------------------------------------- codes

TIPOS240 = {17: "toRetornoLiquidadoAposBaixaOuNaoRegistro", 24: "toRetornoRetiradoDeCartorio", 25: "toRetornoBaixaPorProtesto", 26: "toRetornoInstrucaoRejeitada", 51: "toRetornoTituloDDAReconhecidoPagador", 52: "toRetornoTituloDDANaoReconhecidoPagador", 53: "toRetornoTituloDDARecusadoCIP"}

TIPOS400 = {17: "toRetornoLiquidadoEmCartorio", 24: "toRetornoCustasCartorio", 25: "toRetornoRecebimentoInstrucaoProtestar", 26: "toRetornoRecebimentoInstrucaoSustarProtesto", 35: "toRetornoTituloDDAReconhecidoPagador", 36: "toRetornoTituloDDANaoReconhecidoPagador", 37: "toRetornoTituloDDARecusadoCIP"}

TIPOS_COMUNS = {1: "toRetornoTituloNaoExiste", 2: "toRetornoRegistroConfirmado", 3: "toRetornoRegistroRecusado", 4: "toRetornoTransferenciaCarteiraEntrada", 5: "toRetornoTransferenciaCarteiraBaixa", 6: "toRetornoLiquidado", 7: "toRetornoLiquidadoPorConta", 8: "toRetornoLiquidadoSaldoRestante", 9: "toRetornoBaixaAutomatica", 10: "toRetornoBaixadoInstAgencia", 11: "toRetornoTituloEmSer", 12: "toRetornoAbatimentoConcedido", 13: "toRetornoAbatimentoCancelado", 14: "toRetornoVencimentoAlterado", 15: "toRetornoProtestado", 16: "toRetornoTituloJaBaixado", 19: "toRetornoRecebimentoInstrucaoProtestar", 20: "toRetornoRecebimentoInstrucaoSustarProtesto", 21: "toRetornoEncaminhadoACartorio", 22: "toRetornoRetiradoDeCartorio", 23: "toRetornoEntradaEmCartorio", 27: "toRetornoAlteracaoUsoCedente", 28: "toRetornoDebitoTarifas", 29: "toRetornoOcorrenciasDoSacado", 30: "toRetornoAlteracaoDadosRejeitados", 32: "toRetornoIOFInvalido", 38: "toRetornoRecebimentoInstrucaoNaoProtestar"}

DESC240 = {
    17: "17-Liq. Após Baixa/Liq.Tít. não Registrado",
    24: "24-Retirada de Cartório/Manutenção em Carteira",
    25: "25-Protestado e Baixado",
    26: "26-Instrução Rejeitada",
    51: "51-Título DDA Reconhecido Pelo Sacado",
    52: "52-Título DDA Não Reconhecido Pelo Sacado",
    53: "53-Título DDA Recusado Pela CIP",
}

DESC400 = {
    17: "17-Liquidado em Cartório",
    24: "24-Custas de Cartório",
    25: "25-Protestar Título",
    26: "26-Sustar Protesto",
    35: "35-Título DDA Reconhecido Pelo Sacado",
    36: "36-Título DDA Não Reconhecido Pelo Sacado",
    37: "37-Título DDA Recusado Pela CIP",
}

DESC_COMUM = {
    1: "01-Título Não Existe",
    2: "02-Entrada Tít.Confirmada",
    3: "03-Entrada Tít.Rejeitada",
    4: "04-Transf. de Carteira/Entrada",
    5: "05-Transf. de Carteira/Baixa",
    6: "06-Liquidação",
    7: "07-Liquidação por Conta",
    8: "08-Liquidação por Saldo",
    9: "09-Baixa Automática",
    10: "10-Tít.Baix.Conf.Instrução",
    11: "11-Em Ser",
    12: "12-Abatimento Concedido",
    13: "13-Abatimento Cancelado",
    14: "14-Prorrogação de Vencimento",
    15: "15-Confirmação de Protesto",
    16: "16-Tít.Já Baixado/Liquidado",
    19: "19-Recebimento da Instrução Protesto",
    20: "20-Recebimento da Instrução Não Protestar",
    21: "21-Tít. Enviado a Cartório",
    22: "22-Tít. Retirado de Cartório",
    23: "23-Remessa a Cartório",
    27: "27-Confirmação alt.de outros dados",
    28: "28-Débito de tarifas e custas",
    29: "29-Ocorrência do sacado",
    30: "30-Alteração de dados rejeitada",
    32: "32-Código IOF Inválido",
    38: "38-Recebimento da Instrução Não Protestar",
}

REJEICOES240 = {
    1: "Codigo do banco invalido",
    2: "Codigo do registro detalhe invalido",
    3: "Codigo do segmento invalido",
    4: "Codigo do movimento nao permitido para carteira",
    5: "Codigo de movimento invalido",
    6: "Tipo/numero de inscricao do beneficiário invalidos",
    7: "Agencia/Conta/DV invalido",
    8: "Nosso numero invalido",
    9: "Nosso numero duplicado",
    10: "Carteira invalida",
    11: "Forma de cadastramento do titulo invalido",
    12: "Tipo de documento invalido",
    13: "Identificacao da emissao do bloqueto invalida",
    14: "Identificacao da distribuicao do bloqueto invalida",
    15: "Caracteristicas da cobranca incompativeis",
    16: "Data de vencimento invalida",
    17: "Data de vencimento anterior a data de emissao",
    18: "Vencimento fora do prazo de operacao",
    19: "Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias",
    20: "Valor do titulo invalido",
    21: "Especie do titulo invalida",
    22: "Especie nao permitida para a carteira",
    23: "Aceite invalido",
    24: "Data da emissao invalida",
    25: "Data da emissao posterior a data",
    26: "Codigo de juros de mora invalido",
    27: "Valor/Taxa de juros de mora invalido",
    28: "Codigo do desconto invalido",
    29: "Valor do desconto maior ou igual ao valor do titulo ",
    30: "Desconto a conceder nao confere",
    31: "Concessao de desconto - ja existe desconto anterior",
    32: "Valor do IOF invalido",
    33: "Valor do abatimento invalido",
    34: "Valor do abatimento maior ou igual ao valor do titulo",
    35: "Abatimento a conceder nao confere",
    36: "Concessao de abatimento - ja existe abatimento anterior",
    37: "Codigo para protesto invalido",
    38: "Prazo para protesto invalido",
    39: "Pedido de protesto nao permitido para o titulo",
    40: "Titulo com ordem de protesto emitida",
    41: "Pedido de cancelamento/sustacao para titulos sem instrucao de protesto",
    42: "Codigo para baixa/devolucao invalido",
    43: "Prazo para baixa/devolucao invalido",
    44: "Codigo da moeda invalido",
    45: "Nome do pagador nao informado",
    46: "Tipo/numero de inscricao do pagador invalidos",
    47: "Endereco do pagador nao informado",
    48: "CEP invalido",
    49: "CEP sem praca de cobranca /nao localizado",
    50: "CEP referente a um Banco Correspondente",
    51: "CEP incompativel com a unidade da federacao",
    52: "Unidade da federacao invalida",
    53: "Tipo/numero de inscricao do sacador/avalista invalidos",
    54: "Sacador/Avalista nao informado",
    55: "Nosso numero no Banco Correspondente nao informado",
    56: "Codigo do Banco Correspondente nao informado",
    57: "Codigo da multa invalido",
    58: "Data da multa invalida",
    59: "Valor/Percentual da multa invalido",
    60: "Movimento para titulo nao cadastrado",
    61: "Alteracao da agencia cobradora/dv invalida",
    62: "Tipo de impressao invalido",
    63: "Entrada para titulo ja cadastrado",
    64: "Numero da linha invalido",
    65: "A espécie de título não permite a instrução",
    72: "Entrada de título Sem Registro",
    90: "Identificador/Quantidade de Parcelas de carnê invalido",
    92: "Data de Desconto Inválida",
}

LIQUIDACOES240 = {
    1: "01-Por saldo",
    2: "02-Por conta",
    3: "03-No próprio banco",
    4: "04-Compensação eletrônica",
    5: "05-Compensação convencional",
    6: "06-Arquivo magnético",
    7: "07-Após feriado local",
    8: "08-Em cartório",
    9: "09-Pagamento Parcial",
}

MOTIVOS400 = {
    1: "001-NOSSO NUMERO NAO NUMERICO",
    2: "002-VALOR DO ABATIMENTO NAO NUMERICO",
    3: "003-DATA VENCIMENTO NAO NUMERICA",
    4: "004-CONTA COBRANCA NAO NUMERICA",
    5: "005-CODIGO DA CARTEIRA NAO NUMERICO",
    6: "006-CODIGO DA CARTEIRA INVALIDO",
    7: "007-ESPECIE DO DOCUMENTO INVALIDA",
    8: "008-UNIDADE DE VALOR NAO NUMERICA",
    9: "009-UNIDADE DE VALOR INVALIDA",
    10: "010-CODIGO PRIMEIRA INSTRUCAO NAO NUMERICA",
    11: "011-CODIGO SEGUNDA INSTRUCAO NAO NUMERICA",
    12: "012-VALOR DO TITULO EM OUTRA UNIDADE",
    13: "013-VALOR DO TITULO NAO NUMERICO",
    14: "014-VALOR DE MORA NAO NUMERICO",
    15: "015-DATA EMISSAO NÃO NUMERICA",
    16: "016-DATA DE VENCIMENTO INVALIDA",
    17: "017-CODIGO DA AGENCIA COBRADORA NAO NUMERICA",
    18: "018-VALOR DO IOC NAO NUMERICO",
    19: "019-NUMERO DO CEP NAO NUMERICO",
    20: "020-TIPO INSCRICAO NAO NUMERICO",
    21: "021-NUMERO DO CGC OU CPF NAO NUMERICO",
    22: "022-CODIGO OCORRENCIA INVALIDO",
    24: "024-TOTAL PARCELA NAO NUMERICO",
    25: "025-VALOR DESCONTO NAO NUMERICO",
    26: "026-CODIGO BANCO COBRADOR INVALIDO",
    27: "027-NUMERO PARCELAS CARNE NAO NUMERICO",
    28: "028-NUMERO PARCELAS CARNE ZERADO",
    29: "029-VALOR DE MORA INVALIDO",
    30: "030-DT VENC MENOR DE 15 DIAS DA DT PROCES",
    39: "039-PERFIL NAO ACEITA TITULO EM BCO CORRESP",
    41: "041-AGENCIA COBRADORA NAO ENCONTRADA",
    42: "042-CONTA COBRANCA INVALIDA",
    43: "043-NAO BAIXAR,  COMPL. INFORMADO INVALIDO",
    44: "044-NAO PROTESTAR, COMPL. INFORMADO INVALIDO",
    45: "045-QTD DE DIAS DE BAIXA NAO PREENCHIDO",
    46: "046-QTD DE DIAS PROTESTO NAO PREENCHIDO",
    47: "047-TOT PARC. INF. NAO BATE C/ QTD PARC GER",
    48: "048-CARNE COM PARCELAS COM ERRO",
    49: "049-SEU NUMERO NAO CONFERE COM O CARNE",
    51: "051-TITULO NAO ENCONTRADO",
    52: "052-OCOR.  NAO ACATADA, TITULO  LIQUIDADO",
    53: "053-OCOR. NAO ACATADA, TITULO BAIXADO",
    54: "054-TITULO COM ORDEM DE PROTESTO JA EMITIDA",
    55: "055-OCOR. NAO ACATADA, TITULO JA PROTESTADO",
    56: "056-OCOR. NAO ACATADA, TIT. NAO VENCIDO",
    57: "057-CEP DO SACADO INCORRETO",
    58: "058-CGC/CPF INCORRETO",
    59: "059-INSTRUCAO ACEITA SO P/ COBRANCA SIMPLES",
    60: "060-ESPECIE DOCUMENTO NAO PROTESTAVEL",
    61: "061-CEDENTE SEM CARTA DE PROTESTO",
    62: "062-SACADO NAO PROTESTAVEL",
    63: "063-CEP NAO ENCONTRADO NA TABELA DE PRACAS",
    64: "064-TIPO DE COBRANCA NAO PERMITE PROTESTO",
    65: "065-PEDIDO SUSTACAO JA SOLICITADO",
    66: "066-SUSTACAO PROTESTO FORA DE PRAZO",
    67: "067-CLIENTE NAO TRANSMITE REG. DE OCORRENCIA",
    68: "068-TIPO DE VENCIMENTO INVALIDO",
    69: "069-PRODUTO DIFERENTE DE COBRANCA SIMPLES",
    70: "070-DATA PRORROGACAO MENOR QUE DATA VENCTO",
    71: "071-DATA ANTECIPACAO MAIOR QUE DATA VENCTO",
    72: "072-DATA DOCUMENTO SUPERIOR A DATA INSTRUCAO",
    73: "073-ABATIMENTO MAIOR/IGUAL AO VALOR TITULO",
    74: "074-PRIM. DESCONTO MAIOR/IGUAL VALOR TITULO",
    75: "075-SEG. DESCONTO MAIOR/IGUAL VALOR TITULO",
    76: "076-TERC. DESCONTO MAIOR/IGUAL VALOR TITULO",
    77: "077-DESC. POR ANTEC. MAIOR/IGUAL VLR TITULO",
    78: "078-NAO EXISTE ABATIMENTO P/ CANCELAR",
    79: "079-NAO EXISTE PRIM. DESCONTO P/ CANCELAR",
    80: "080-NAO EXISTE SEG. DESCONTO P/ CANCELAR",
    81: "081-NAO EXISTE TERC. DESCONTO P/ CANCELAR",
    82: "082-NAO EXISTE DESC. POR ANTEC. P/ CANCELAR",
    84: "084-JA EXISTE SEGUNDO DESCONTO",
    85: "085-JA EXISTE TERCEIRO DESCONTO",
    86: "086-DATA SEGUNDO DESCONTO INVALIDA",
    87: "087-DATA TERCEIRO DESCONTO INVALIDA",
    89: "089-DATA MULTA MENOR/IGUAL QUE VENCIMENTO",
    90: "090-JA EXISTE DESCONTO POR DIA ANTECIPACAO",
    91: "091-JA EXISTE CONCESSAO DE DESCONTO",
    92: "092-NOSSO NUMERO JA CADASTRADO",
    93: "093-VALOR DO TITULO NAO INFORMADO",
    94: "094-VALOR TIT. EM OUTRA MOEDA NAO INFORMADO",
    95: "095-PERFIL NAO ACEITA VALOR TITULO ZERADO",
    96: "096-ESPECIE DOCTO NAO PERMITE PROTESTO",
    97: "097-ESPECIE DOCTO NAO PERMITE IOC ZERADO",
    98: "098-DATA EMISSAO INVALIDA",
    99: "099-REGISTRO DUPLICADO NO MOVIMENTO DIÁRIO",
    100: "100-DATA EMISSAO MAIOR QUE A DATA VENCIMENTO",
    101: "101-NOME DO SACADO NÃO INFORMADO",
    102: "102-ENDERECO DO SACADO NÃO INFORMADO",
    103: "103-MUNICIPIO DO SACADO NAO INFORMADO",
    104: "104-UNIDADE DA FEDERACAO NAO INFORMADA",
    105: "105-TIPO INSCRICAO NÃO EXISTE",
    106: "106-CGC/CPF NAO INFORMADO",
    107: "107-UNIDADE DA FEDERACAO INCORRETA",
    108: "108-DIGITO CGC/CPF INCORRETO",
    109: "109-VALOR MORA TEM QUE SER ZERO (TIT = ZERO)",
    110: "110-DATA PRIMEIRO DESCONTO INVALIDA",
    111: "111-DATA  DESCONTO NAO NUMERICA",
    112: "112-VALOR DESCONTO NAO INFORMADO",
    113: "113-VALOR DESCONTO INVALIDO",
    114: "114-VALOR ABATIMENTO NAO INFORMADO",
    115: "115-VALOR ABATIMENTO MAIOR VALOR TITULO",
    116: "116-DATA MULTA NAO NUMERICA",
    117: "117-VALOR DESCONTO MAIOR VALOR TITULO",
    118: "118-DATA MULTA NAO INFORMADA",
    119: "119-DATA MULTA MAIOR QUE DATA DE VENCIMENTO",
    120: "120-PERCENTUAL MULTA NAO NUMERICO",
    121: "121-PERCENTUAL MULTA NAO INFORMADO",
    122: "122-VALOR IOF MAIOR QUE VALOR TITULO",
    123: "123-CEP DO SACADO NAO NUMERICO",
    124: "124-CEP SACADO NAO ENCONTRADO",
    126: "126-CODIGO P. BAIXA / DEVOL. INVALIDO",
    127: "127-CODIGO P. BAIXA / DEVOL. NAO NUMERICA",
    128: "128-CODIGO PROTESTO INVALIDO",
    129: "129-ESPEC DE DOCUMENTO NAO NUMERICA",
    130: "130-FORMA DE CADASTRAMENTO NAO NUMERICA",
    131: "131-FORMA DE CADASTRAMENTO INVALIDA",
    132: "132-FORMA CADAST. 2 INVALIDA PARA CARTEIRA 3",
    133: "133-FORMA CADAST. 2 INVALIDA PARA CARTEIRA 4",
    134: "134-CODIGO DO MOV. REMESSA NAO NUMERICO",
    135: "135-CODIGO DO MOV. REMESSA INVALIDO",
    136: "136-CODIGO BCO NA COMPENSACAO NAO NUMERICO",
    138: "138-NUM. LOTE REMESSA(DETALHE) NAO NUMERICO",
    140: "140-COD. SEQUEC.DO REG. DETALHE INVALIDO",
    141: "141-NUM. SEQ. REG. DO LOTE NAO NUMERICO",
    142: "142-NUM.AG.CEDENTE/DIG.NAO NUMERICO",
    144: "144-TIPO DE DOCUMENTO NAO NUMERICO",
    145: "145-TIPO DE DOCUMENTO INVALIDO",
    146: "146-CODIGO P. PROTESTO NAO NUMERICO",
    147: "147-QTDE DE DIAS P. PROTESTO INVALIDO",
    148: "148-QTDE DE DIAS P. PROTESTO NAO NUMERICO",
    149: "149-CODIGO DE MORA INVALIDO",
    150: "150-CODIGO DE MORA NAO NUMERICO",
    151: "151-VL.MORA IGUAL A ZEROS P. COD.MORA 1",
    152: "152-VL. TAXA MORA IGUAL A ZEROS P.COD MORA 2",
    154: "154-VL. MORA NAO NUMERICO P. COD MORA 2",
    155: "155-VL. MORA INVALIDO P. COD.MORA 4",
    156: "156-QTDE DIAS P.BAIXA/DEVOL. NAO NUMERICO",
    157: "157-QTDE DIAS BAIXA/DEV. INVALIDO P. COD. 1",
    158: "158-QTDE DIAS BAIXA/DEV. INVALIDO P.COD. 2",
    160: "160-BAIRRO DO SACADO NAO INFORMADO",
    161: "161-TIPO INSC.CPF/CGC SACADOR/AVAL.NAO NUM.",
    162: "162-INDICADOR DE CARNE NAO NUMERICO",
    163: "163-NUM. TOTAL DE PARC.CARNE NAO NUMERICO",
    164: "164-NUMERO DO PLANO NAO NUMERICO",
    165: "165-INDICADOR DE PARCELAS CARNE INVALIDO",
    166: "166-N.SEQ. PARCELA INV.P.INDIC. MAIOR 0",
    167: "167-N. SEQ.PARCELA INV.P.INDIC.DIF.ZEROS",
    168: "168-N.TOT.PARC.INV.P.INDIC. MAIOR ZEROS",
    169: "169-NUM.TOT.PARC.INV.P.INDIC.DIFER.ZEROS",
    170: "170-FORMA DE CADASTRAMENTO 2 INV.P.CART.5",
    199: "199-TIPO INSC.CGC/CPF SACADOR.AVAL.INVAL.",
    200: "200-NUM.INSC.(CGC)SACADOR/AVAL.NAO NUMERICO",
    201: "201-ALT. DO CONTR. PARTICIPANTE INVALIDO",
    202: "202-ALT. DO SEU NUMERO INVALIDA",
    218: "218-BCO COMPENSACAO NAO NUMERICO (D3Q)",
    219: "219-BCO COMPENSACAO INVALIDO (D3Q)",
    220: "220-NUM. DO LOTE REMESSA NAO NUMERICO(D3Q)",
    221: "221-NUM. SEQ. REG. NO LOTE (D3Q)",
    222: "222-TIPO INSC.SACADO NAO NUMERICO (D3Q)",
    223: "223-TIPO INSC.SACADO INVALIDO (D3Q)",
    224: "224-NUM.INSC.SACADO NAO NUMERICO (D3Q)",
    225: "225-NUM.INSC.SAC.INV.P.TIPO INSC.0 E 9(D3Q)",
    226: "226-NUM.BCO COMPENSACAO NAO NUMERICO (D3R)",
    228: "228-NUM. LOTE REMESSA NAO NUMERICO (D3R)",
    229: "229-NUM. SEQ. REG. LOTE NAO NUMERICO (D3R)",
    246: "246-COD.BCO COMPENSACAO NAO NUMERICO (D3S)",
    247: "247-COD. BANCO COMPENSACAO INVALIDO (D3S)",
    248: "248-NUM.LOTE REMESSA NAO NUMERICO (D3S)",
    249: "249-NUM.SEQ.DO REG.LOTE NAO NUMERICO (D3S)",
    250: "250-NUM.IDENT.DE IMPRESSAO NAO NUMERICO(D3S)",
    251: "251-NUM.IDENT.DE IMPRESSAO INVALIDO (D3S)",
    252: "252-NUM.LINHA IMPRESSA NAO NUMERICO(D3S)",
    253: "253-COD.MSG. P.REC. SAC. NAO NUMERICO (D3S)",
    254: "254-COD.MSG.P.REC.SACADO INVALIDO(D3S)",
    258: "258-VL.MORA NAO NUMERICO P.COD=4(D3P)",
    259: "259-CAD.TXPERM.SK.INV.P.COD.MORA=4(D3P)",
    260: "260-VL.TIT(REAL).INV.P.COD.MORA = 1(DEP)",
    261: "261-VL.OUTROS INV.P.COD.MORA = 1(D3P)",
}

CODIGOS240 = {"toRetornoBaixaPorProtesto": 25, "toRetornoInstrucaoRejeitada": 26, "toRetornoLiquidadoAposBaixaOuNaoRegistro": 17, "toRetornoRetiradoDeCartorio": 24, "toRetornoTituloDDAReconhecidoPagador": 51, "toRetornoTituloDDANaoReconhecidoPagador": 52, "toRetornoTituloDDARecusadoCIP": 53}

CODIGOS400 = {"toRetornoCustasCartorio": 24, "toRetornoLiquidadoEmCartorio": 17, "toRetornoRecebimentoInstrucaoProtestar": 25, "toRetornoRecebimentoInstrucaoSustarProtesto": 26, "toRetornoTituloDDAReconhecidoPagador": 35, "toRetornoTituloDDANaoReconhecidoPagador": 36, "toRetornoTituloDDARecusadoCIP": 37}

CODIGOS_COMUNS = {"toRetornoAbatimentoCancelado": 13, "toRetornoAbatimentoConcedido": 12, "toRetornoAlteracaoDadosRejeitados": 30, "toRetornoAlteracaoUsoCedente": 27, "toRetornoBaixaAutomatica": 9, "toRetornoBaixadoInstAgencia": 10, "toRetornoDebitoTarifas": 28, "toRetornoEncaminhadoACartorio": 21, "toRetornoEntradaEmCartorio": 23, "toRetornoIOFInvalido": 32, "toRetornoLiquidado": 6, "toRetornoLiquidadoPorConta": 7, "toRetornoLiquidadoSaldoRestante": 8, "toRetornoOcorrenciasDoSacado": 29, "toRetornoProtestado": 15, "toRetornoRecebimentoInstrucaoNaoProtestar": 38, "toRetornoRecebimentoInstrucaoProtestar": 19, "toRetornoRecebimentoInstrucaoSustarProtesto": 20, "toRetornoRegistroRecusado": 3, "toRetornoRetiradoDeCartorio": 22, "toRetornoTituloEmSer": 11, "toRetornoTituloJaBaixado": 16, "toRetornoTituloNaoExiste": 1, "toRetornoTransferenciaCarteiraBaixa": 5, "toRetornoTransferenciaCarteiraEntrada": 4, "toRetornoVencimentoAlterado": 14}
OUTRAS = "toRetornoOutrasOcorrencias"
# The codes of a payment: settled, settled on account, by balance, after a write-off or
# at the notary's (17, by layout).
PAGAMENTOS = {"400": {6, 7, 8, 17}, "240": {6, 7, 8, 17}}
REMESSA = {"240": {"toRemessaBaixar": "02", "toRemessaConcederDesconto": "10"},
           "400": {"toRemessaBaixar": "02", "toRemessaConcederDesconto": "01"}}


def tipo_santander(layout, cod):
    return (TIPOS240 if layout == "240" else TIPOS400).get(cod) or TIPOS_COMUNS.get(cod) or OUTRAS


def descricao_santander(layout, cod):
    if tipo_santander(layout, cod) != OUTRAS:
        t = (DESC240 if layout == "240" else DESC400).get(cod) or DESC_COMUM.get(cod)
        if t is not None:
            return t
    return "%02d - Ocorrência sem descrição" % cod


def motivo_santander(layout, tipo, m):
    if layout == "400":
        return MOTIVOS400.get(m, "%03d - Outros Motivos" % m)
    if tipo in ("toRetornoComandoRecusado", "toRetornoRegistroRecusado"):
        return REJEICOES240.get(m, "")
    if tipo in ("toRetornoLiquidado", "toRetornoLiquidadoEmCartorio", "toRetornoLiquidadoPorConta",
                "toRetornoLiquidadoSaldoRestante", "toRetornoLiquidadoSemRegistro"):
        return LIQUIDACOES240.get(m, "")
    return "%02d - Outros Motivos" % m


# ---------------------------------------------------------------- slips

def dv_santander(nn12):
    return str(calc(nn12, 2, 9, 0, 0)[2])


def boleto_santander(ced, t):
    nn = z(seq(t), 12)
    dv = dv_santander(nn)
    cabeca = "033" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10)
    livre = "9" + z(digitos(ced["codigo"]), 7) + nn + dv + "0" + z(digitos(ced.get("modalidade")), 3)
    return saida_boleto(barras_de(cabeca + livre), dv, nn + " " + dv)


# ---------------------------------------------------------------- remittances, transcribed

ESP240 = {"DM": "02", "DS": "04", "NP": "12", "NR": "13", "RC": "17", "AP": "20", "CH": "97", "ND": "98"}
ESP400 = {"DM": "01", "DS": "06", "NP": "02", "NS": "03", "LC": "07", "BDP": "08", "BCC": "19"}


def carteira_400(ced, w):
    if ced.get("respon") == "banco_emite" and w in ("101", "005"):
        return "1"
    return {"101": "5", "005": "5", "201": "6", "006": "6", "102": "4", "004": "4"}.get(w, w[:1])


def dias_corridos(t, ate):
    return (datetime.date.fromisoformat(t[ate]) - datetime.date.fromisoformat(t["vencimento"])).days


def instrucoes_400(t):
    i1, i2 = (t.get("instrucao1") or "").strip(), (t.get("instrucao2") or "").strip()
    dias = "00"
    if t.get("data_protesto") and t["data_protesto"] > t["vencimento"]:
        dias = z(dias_corridos(t, "data_protesto"), 2)
        if "06" not in (i1, i2):
            if i1:
                i2 = "06"
            else:
                i1 = "06"
    return dias, z(i1 or 0, 2), z(i2 or 0, 2)


def instrucoes_240(t):
    i1, i2 = (t.get("instrucao1") or "").strip(), (t.get("instrucao2") or "").strip()
    if t.get("data_protesto") and dias_corridos(t, "data_protesto") > 0:
        if i1 not in ("0", "1", "2", "3", "9"):
            i1 = "1"
        dias = z(dias_corridos(t, "data_protesto"), 2)
    else:
        i1, dias = "0", "00"
    return i1 + dias + (i2 or "2")


def registros_santander_400(d):
    ced, agora = d["cedente"], d["agora"]
    transm = ced["codigo_transmissao"]
    conta_fim, dv = z(digitos(ced["conta"]), 11)[-1], ced["conta_digito"]
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 46, z(transm, 20)),
             (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "033"), (80, 94, a("SANTANDER", 15)),
             (95, 100, data(agora, "ddmmyy")), (101, 116, "0" * 16), (117, 391, " " * 275), (392, 394, "000"),
             (395, 400, "000001")]]
    total = 0
    for t in d["titulos"]:
        s = t["sacado"]
        w = carteira_larga(t["carteira"], 3)
        nn = z(seq(t), 12)
        cw = carteira_400(ced, w)
        dias, i1, i2 = instrucoes_400(t)
        multa = float(t.get("multa") or 0) > 0
        esp = t.get("especie", "DM").strip()
        total += centavos(t["valor"])
        recs.append([
            (1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 37, transm.ljust(20, "0")),
            (38, 62, maiusculas(a(t.get("seu_numero"), 25))), (63, 69, nn[-7:]), (70, 70, dv_santander(nn)),
            (71, 76, "000000"), (77, 77, " "), (78, 78, "4" if multa else "0"),
            (79, 82, z(centesimos(t.get("multa") or 0), 4)), (83, 84, "00"), (85, 97, "0" * 13), (98, 101, " " * 4),
            (102, 107, data(t.get("data_multa"), "ddmmyy")), (108, 108, cw),
            (109, 110, REMESSA["400"].get(t.get("ocorrencia"), "01")), (111, 120, maiusculas(a(t["documento"], 10))),
            (121, 126, data(t["vencimento"], "ddmmyy")), (127, 139, z(centavos(t["valor"]), 13)), (140, 142, "033"),
            (143, 147, z(digitos(ced["agencia"]) + ced["agencia_digito"], 5) if cw == "5" else "00000"),
            (148, 149, ESP400.get(esp, esp).rjust(2)), (150, 150, "N"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 158, i1), (159, 160, i2),
            (161, 173, z(cents(t, "juros"), 13)), (174, 179, data(t.get("data_desconto"), "ddmmyy")),
            (180, 192, z(cents(t, "desconto"), 13)), (193, 205, z(cents(t, "iof"), 13)),
            (206, 218, z(cents(t, "abatimento"), 13)),
            (219, 220, {"fisica": "01", "juridica": "02"}.get(s.get("pessoa", "fisica"), "99")),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 314, maiusculas(a(s.get("logradouro", "") + " " + s.get("numero", ""), 40))),
            (315, 326, maiusculas(a(s.get("bairro"), 12))), (327, 334, a(digitos(s.get("cep")), 8)),
            (335, 349, maiusculas(a(s.get("cidade"), 15))), (350, 351, maiusculas(a(s.get("uf"), 2))),
            (352, 381, maiusculas(a(s.get("avalista", {}).get("nome"), 30))), (382, 383, " I"),
            (384, 384, conta_fim), (385, 385, dv), (386, 391, " " * 6), (392, 393, dias), (394, 394, " "),
            (395, 400, z(len(recs) + 1, 6))])
        for linha in t.get("mensagem", []):
            recs.append([(1, 1, "2"), (2, 17, " " * 16), (18, 37, z(transm, 20)), (38, 47, " " * 10), (48, 49, "01"),
                         (50, 99, maiusculas(a(linha, 50))), (100, 382, " " * 283), (383, 383, "I"),
                         (384, 384, conta_fim), (385, 385, dv), (386, 394, " " * 9), (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 7, z(len(recs) + 1, 6)), (8, 20, z(total, 13)), (21, 394, "0" * 374),
                 (395, 400, z(len(recs) + 1, 6))])
    return recs


def registros_santander_240(d):
    ced, agora = d["cedente"], d["agora"]
    transm = ced["codigo_transmissao"]
    cnpj = z(digitos(ced["cnpjcpf"]), 15)
    recs = [[(1, 3, "033"), (4, 7, "0000"), (8, 8, "0"), (9, 16, " " * 8), (17, 17, "2"), (18, 32, cnpj),
             (33, 47, transm.rjust(15)), (48, 72, " " * 25), (73, 102, a(ced["nome"], 30)),
             (103, 132, a("BANCO SANTANDER", 30)), (133, 142, " " * 10), (143, 143, "1"),
             (144, 151, data(agora, "ddmmyyyy")), (152, 157, " " * 6), (158, 163, z(d["remessa"], 6)),
             (164, 166, "040"), (167, 240, " " * 74)],
            [(1, 3, "033"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "  "), (14, 16, "030"),
             (17, 17, " "), (18, 18, "2"), (19, 33, cnpj), (34, 53, " " * 20), (54, 68, transm.rjust(15)),
             (69, 73, " " * 5), (74, 103, a(ced["nome"], 30)), (104, 183, " " * 80), (184, 191, z(d["remessa"], 8)),
             (192, 199, data(agora, "ddmmyyyy")), (200, 240, " " * 41)]]
    conta9 = z(int(digitos(ced["conta"])), 9)
    dvc = digitos(ced["conta_digito"])[:1]
    n = 0
    for t in d["titulos"]:
        s = t["sacado"]
        av = s.get("avalista", {})
        mov = REMESSA["240"].get(t.get("ocorrencia"), "01")
        nn = z(seq(t), 12)
        msg = t.get("mensagem", [])
        juros = cents(t, "juros") > 0
        cod_juros = ("2" if t.get("codigo_juros") == "taxa_mensal" else "1") if juros else "3"
        desconto = cents(t, "desconto") > 0
        n += 1
        recs.append(cabeca_240("033", n, "P", mov) + [
            (18, 22, z(digitos(ced["agencia"]) + ced["agencia_digito"], 5)), (23, 31, conta9), (32, 32, dvc),
            (33, 41, conta9), (42, 42, dvc), (43, 44, "  "), (45, 57, z(nn + dv_santander(nn), 13)), (58, 58, "1"),
            (59, 59, "2"), (60, 60, "1"), (61, 62, "  "), (63, 77, a(t["documento"], 15)),
            (78, 85, data(t["vencimento"], "ddmmyyyy")), (86, 100, z(centavos(t["valor"]), 15)), (101, 104, "0000"),
            (105, 105, "0"), (106, 106, " "), (107, 108, ESP240.get(t.get("especie", "DM").strip(), t.get("especie"))),
            (109, 109, "A" if t.get("aceite") else "N"), (110, 117, data(t.get("data_documento"), "ddmmyyyy")),
            (118, 118, cod_juros), (119, 126, data(t.get("data_juros"), "ddmmyyyy") if juros else "0" * 8),
            (127, 141, z(cents(t, "juros"), 15)), (142, 142, "1" if desconto else "0"),
            (143, 150, data(t.get("data_desconto"), "ddmmyyyy") if desconto else "0" * 8),
            (151, 165, z(cents(t, "desconto"), 15)), (166, 180, z(cents(t, "iof"), 15)),
            (181, 195, z(cents(t, "abatimento"), 15)), (196, 220, a(t.get("seu_numero"), 25)),
            (221, 224, instrucoes_240(t)), (225, 225, "0"),
            (226, 227, z(dias_corridos(t, "data_baixa"), 2) if t.get("data_baixa") else "00"), (228, 229, "00"),
            (230, 240, " " * 11)])
        if mov != "01":
            continue
        cep = z(digitos(s.get("cep")) or 0, 8)
        n += 1
        recs.append(cabeca_240("033", n, "Q", mov) + [
            (18, 18, {"fisica": "1", "juridica": "2"}.get(s.get("pessoa", "fisica"), "9")),
            (19, 33, z(digitos(s.get("cnpjcpf")) or 0, 15)), (34, 73, a(s["nome"], 40)),
            (74, 113, a(" ".join([s.get("logradouro", ""), s.get("numero", ""), s.get("complemento", "")]), 40)),
            (114, 128, a(s.get("bairro"), 15)), (129, 133, cep[:5]), (134, 136, cep[5:]),
            (137, 151, a(s.get("cidade"), 15)), (152, 153, a(s.get("uf"), 2)),
            (154, 154, {"fisica": "1", "juridica": "2", "outras": "9"}.get(av.get("pessoa"), "0") if av else "0"),
            (155, 169, z(digitos(av.get("cnpjcpf")) or 0, 15)), (170, 209, a(av.get("nome"), 40)),
            (210, 221, "0" * 12), (222, 240, " " * 19)])
        if float(t.get("multa") or 0) > 0:
            dm = t.get("data_multa") or (datetime.date.fromisoformat(t["vencimento"]) +
                                         datetime.timedelta(days=1)).isoformat()
            n += 1
            recs.append(cabeca_240("033", n, "R", mov) + [
                (18, 18, "0"), (19, 26, "0" * 8), (27, 41, "0" * 15), (42, 42, "0"), (43, 50, "0" * 8),
                (51, 65, "0" * 15), (66, 66, "1" if t.get("multa_fixa") else "2"), (67, 74, data(dm, "ddmmyyyy")),
                (75, 89, z(centesimos(t["multa"]), 15)), (90, 99, " " * 10),
                (100, 179, (a(msg[0], 40) + a(msg[1] if len(msg) > 1 else "", 40)) if msg else " " * 80),
                (180, 240, " " * 61)])
        n += 1
        recs.append(cabeca_240("033", n, "S", mov) + [
            (18, 18, "2"), (19, 218, a("".join(a(x, 40) for x in msg[2:7]), 200) if len(msg) > 2 else " " * 200),
            (219, 240, " " * 22)])
    recs.append([(1, 3, "033"), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(n + 2, 6)),
                 (24, 240, " " * 217)])
    recs.append([(1, 3, "033"), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
                 (24, 29, z(n + 4, 6)), (30, 240, " " * 211)])
    return recs


# ---------------------------------------------------------------- returns

MOTIVOS400_FIXTURE = {3: [1, 23, 261], 26: [5], 6: [0]}
MOTIVOS240_FIXTURE = {3: [8, 66], 6: [9, 12], 9: [9], 17: [1], 26: [2], 30: [3], 2: [5]}
LE_MOTIVOS_240 = {3, 26, 30, 6, 9, 17}


def codigos(layout):
    return sorted(set(TIPOS240 if layout == "240" else TIPOS400) | set(TIPOS_COMUNS)) + [99]


def retorno(layout, d):
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    cnpj = digitos(ced["cnpjcpf"])
    conta9 = z(int(digitos(ced["conta"])), 9)
    banco = d.get("banco_retorno", "033")
    linhas, esperado = [], []
    if layout == "400":
        linhas.append(monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 46, z(ced["codigo_transmissao"], 20)),
                             (47, 76, a(ced["nome"], 30)), (77, 79, banco), (80, 94, a("SANTANDER", 15)),
                             (95, 100, hoje.strftime("%d%m%y")), (101, 108, " " * 8),
                             (109, 117, z(digitos(ced["codigo"]), 9)), (118, 391, " " * 274),
                             (392, 394, z(d["arquivo"], 3)), (395, 400, "000001")], 400))
    else:
        linhas.append(monta([(1, 3, "033"), (4, 7, "0000"), (8, 8, "0"), (9, 16, " " * 8), (17, 17, "2"),
                             (18, 32, z(cnpj, 15)), (33, 36, z(digitos(ced["agencia"]), 4)),
                             (37, 37, ced["agencia_digito"]), (38, 46, conta9), (47, 47, ced["conta_digito"]),
                             (48, 52, " " * 5), (53, 61, z(digitos(ced["codigo"]), 9)), (62, 72, " " * 11),
                             (73, 102, a(ced["nome"], 30)), (103, 132, a("BANCO SANTANDER", 30)),
                             (133, 142, " " * 10), (143, 143, "2"), (144, 151, hoje.strftime("%d%m%Y")),
                             (152, 157, " " * 6), (158, 163, z(d["arquivo"], 6)), (164, 166, "040"),
                             (167, 240, " " * 74)], 240))
        linhas.append(monta([(1, 3, "033"), (4, 7, "0001"), (8, 8, "1"), (9, 240, " " * 232)], 240))
    for i, cod in enumerate(codigos(layout)):
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAMENTOS[layout] else 0
        tipo = tipo_santander(layout, cod)
        if layout == "400":
            nn = 1000 + i
            mot = MOTIVOS400_FIXTURE.get(cod, [])
            campo = "".join(z(m, 3) for m in mot).ljust(9)
            linhas.append(monta([
                (1, 1, "1"), (2, 3, "02"), (4, 17, z(cnpj, 14)), (18, 21, z(digitos(ced["agencia"]), 4)),
                (22, 29, conta9[:8]), (30, 37, " " * 8), (38, 62, a("SN%d" % i, 25)), (63, 69, z(nn, 7)),
                (70, 107, " " * 38), (108, 108, "5"), (109, 110, z(cod, 2)), (111, 116, hoje.strftime("%d%m%y")),
                (117, 126, a("DOC%d" % i, 10)), (127, 134, " " * 8), (135, 136, z(len(mot), 2)), (137, 145, campo),
                (146, 146, " "), (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)), (166, 168, "033"),
                (169, 173, "43219"), (174, 175, "01"), (176, 188, z(250, 13)), (189, 201, z(0, 13)),
                (202, 214, z(30 if pago else 0, 13)), (215, 227, z(0, 13)), (228, 240, z(0, 13)),
                (241, 253, z(0, 13)), (254, 266, z(pago, 13)), (267, 279, z(20 if pago else 0, 13)),
                (280, 292, z(0, 13)), (293, 293, " "), (294, 294, "N"), (295, 295, " "),
                (296, 301, hoje.strftime("%d%m%y") if pago else "000000"), (302, 337, a("PAGADOR %d" % i, 36)),
                (338, 383, " " * 46), (384, 384, conta9[-1]), (385, 385, ced["conta_digito"]), (386, 394, " " * 9),
                (395, 400, z(len(linhas) + 1, 6))], 400))
            mot_cod = [z(m, 3) for m in mot]
            mot_txt = [motivo_santander(layout, tipo, m) for m in mot]
        else:
            # The own number with its check digit, as the bank returns it.
            nn = int(z(1000 + i, 12) + dv_santander(z(1000 + i, 12)))
            mot = MOTIVOS240_FIXTURE.get(cod, [])
            lidos = [m for m in mot if m > 0] if cod in LE_MOTIVOS_240 else []
            k = len(linhas) - 1
            linhas.append(monta(cabeca_240("033", k, "T", z(cod, 2)) + [
                (18, 21, z(digitos(ced["agencia"]), 4)), (22, 22, ced["agencia_digito"]), (23, 31, conta9),
                (32, 32, ced["conta_digito"]), (33, 40, " " * 8), (41, 53, z(nn, 13)), (54, 54, "5"),
                (55, 69, a("DOC%d" % i, 15)), (70, 77, venc.strftime("%d%m%Y")), (78, 92, z(valor, 15)),
                (93, 95, "033"), (96, 99, "4321"), (100, 100, "9"), (101, 125, a("SN%d" % i, 25)), (126, 127, "09"),
                (128, 128, "2"), (129, 143, z(cnpj, 15)), (144, 183, a("PAGADOR %d" % i, 40)), (184, 193, " " * 10),
                (194, 208, z(250, 15)), (209, 218, "".join(z(m, 2) for m in (mot + [0] * 5)[:5])),
                (219, 240, " " * 22)], 240))
            linhas.append(monta(cabeca_240("033", k + 1, "U", z(cod, 2)) + [
                (18, 32, z(50 if pago else 0, 15)), (33, 47, z(0, 15)), (48, 62, z(0, 15)), (63, 77, z(0, 15)),
                (78, 92, z(pago, 15)), (93, 107, z(pago, 15)), (108, 122, z(0, 15)), (123, 137, z(0, 15)),
                (138, 145, hoje.strftime("%d%m%Y")), (146, 153, hoje.strftime("%d%m%Y") if pago else "0" * 8),
                (154, 240, " " * 87)], 240))
            mot_cod = [z(m, 2) for m in lidos]
            mot_txt = [motivo_santander(layout, tipo, m) for m in lidos]
        esperado.append({
            "tipo": tipo, "codigo": z(cod, 2), "descricao": descricao_santander(layout, cod), "motivos": mot_cod,
            "descricoes": mot_txt, "nosso_numero": nn, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod in PAGAMENTOS[layout], "liquidacao": ""})
    if layout == "400":
        linhas.append("9" + "2" + "01" + "033" + " " * 387 + z(len(linhas) + 1, 6))
    else:
        linhas.append("033" + "0001" + "5" + " " * 9 + z(len(linhas), 6) + " " * 217)
        linhas.append("033" + "9999" + "9" + " " * 9 + "000001" + z(len(linhas) + 1, 6) + " " * 211)
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_santander(ced, t),
              lambda layout, d: registros_santander_400(d) if layout == "400" else registros_santander_240(d), retorno)
