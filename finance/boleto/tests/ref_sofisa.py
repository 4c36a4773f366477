#!/usr/bin/env python3
"""The reference of Banco Sofisa slips collected through Santander (033, files of 637):
the own number's modulo-11 digit over the own number alone (weights 2 to 9), the barcode
of bank 033 with the beneficiary code, own number and modality, the CNAB 400 remittance
(header of 637, detail, one message record of up to five lines, trailer) field by field,
and CNAB 400 returns with every occurrence code of the layout's and the common tables
and unlisted ones, their three-digit reasons. Subcommands as ref_brasil.py's.
"""
import datetime
from decimal import Decimal, ROUND_HALF_EVEN

import boleto_ref
from boleto_ref import a, calc, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_brasil import barras_de, principal, saida_boleto

# Return code -> kind's ordinal: the layout's table first, then the common one.
TIPOS_LAYOUT = {
    "240": {17: 194, 24: 239, 25: 211, 26: 190, 35: 270, 36: 269, 37: 271},
    "400": {17: 195, 24: 142, 25: 229, 26: 230, 51: 270, 52: 269, 53: 271},
}
TIPOS_COMUNS = {1: 274, 2: 234, 3: 235, 4: 280, 5: 279, 6: 193, 7: 197, 8: 198, 9: 101, 10: 106, 11: 272, 12: 80,
                13: 79, 14: 283, 15: 211, 16: 273, 19: 229, 20: 230, 21: 174, 22: 239, 23: 178, 27: 97, 28: 161,
                29: 205, 30: 88, 32: 191, 38: 228}
# Kind -> code, by layout then common, else "02".
CODIGOS_LAYOUT = {
    "240": {190: 26, 194: 17, 211: 25, 239: 24, 269: 36, 270: 35, 271: 37},
    "400": {142: 24, 195: 17, 229: 25, 230: 26, 269: 52, 270: 51, 271: 53},
}
CODIGOS_COMUNS = {79: 13, 80: 12, 88: 30, 97: 27, 101: 9, 106: 10, 161: 28, 174: 21, 178: 23, 191: 32, 193: 6,
                  197: 7, 198: 8, 205: 29, 211: 15, 228: 38, 229: 19, 230: 20, 235: 3, 239: 22, 272: 11, 273: 16,
                  274: 1, 279: 5, 280: 4, 283: 14}
TEXTOS_LAYOUT = {
    "240": {17: "17-Liq. Após Baixa/Liq.Tít. não Registrado", 24: "24-Retirada de Cartório/Manutenção em Carteira",
            25: "25-Protestado e Baixado", 26: "26-Instrução Rejeitada", 35: "35-Título DDA Reconhecido Pelo Sacado",
            36: "36-Título DDA Não Reconhecido Pelo Sacado", 37: "37-Título DDA Recusado Pela CIP"},
    "400": {17: "17-Liquidado em Cartório", 24: "24-Custas de Cartório", 25: "25-Protestar Título",
            26: "26-Sustar Protesto", 51: "51-Título DDA Reconhecido Pelo Sacado",
            52: "52-Título DDA Não Reconhecido Pelo Sacado", 53: "53-Título DDA Recusado Pela CIP"},
}
TEXTOS_COMUNS = {1: "01-Título Não Existe", 2: "02-Entrada Tít.Confirmada", 3: "03-Entrada Tít.Rejeitada",
                 4: "04-Transf. de Carteira/Entrada", 5: "05-Transf. de Carteira/Baixa", 6: "06-Liquidação",
                 7: "07-Liquidação por Conta", 8: "08-Liquidação por Saldo", 9: "09-Baixa Automática",
                 10: "10-Tít.Baix.Conf.Instrução", 11: "11-Em Ser", 12: "12-Abatimento Concedido",
                 13: "13-Abatimento Cancelado", 14: "14-Prorrogação de Vencimento", 15: "15-Confirmação de Protesto",
                 16: "16-Tít.Já Baixado/Liquidado", 19: "19-Recebimento da Instrução Protesto",
                 20: "20-Recebimento da Instrução Não Protestar", 21: "21-Tít. Enviado a Cartório",
                 22: "22-Tít. Retirado de Cartório", 23: "23-Remessa a Cartório",
                 27: "27-Confirmação alt.de outros dados", 28: "28-Débito de tarifas e custas",
                 29: "29-Ocorrência do sacado", 30: "30-Alteração de dados rejeitada", 32: "32-Código IOF Inválido",
                 38: "38-Recebimento da Instrução Não Protestar"}
PAGAMENTO = {193, 194, 195, 197, 198}
REJEICOES_240 = {1: 'Codigo do banco invalido', 2: 'Codigo do registro detalhe invalido', 3: 'Codigo do segmento invalido', 4: 'Codigo do movimento nao permitido para carteira', 5: 'Codigo de movimento invalido', 6: 'Tipo/numero de inscricao do beneficiário invalidos', 7: 'Agencia/Conta/DV invalido', 8: 'Nosso numero invalido', 9: 'Nosso numero duplicado', 10: 'Carteira invalida', 11: 'Forma de cadastramento do titulo invalido', 12: 'Tipo de documento invalido', 13: 'Identificacao da emissao do bloqueto invalida', 14: 'Identificacao da distribuicao do bloqueto invalida', 15: 'Caracteristicas da cobranca incompativeis', 16: 'Data de vencimento invalida', 17: 'Data de vencimento anterior a data de emissao', 18: 'Vencimento fora do prazo de operacao', 19: 'Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias', 20: 'Valor do titulo invalido', 21: 'Especie do titulo invalida', 22: 'Especie nao permitida para a carteira', 23: 'Aceite invalido', 24: 'Data da emissao invalida', 25: 'Data da emissao posterior a data', 26: 'Codigo de juros de mora invalido', 27: 'Valor/Taxa de juros de mora invalido', 28: 'Codigo do desconto invalido', 29: 'Valor do desconto maior ou igual ao valor do titulo ', 30: 'Desconto a conceder nao confere', 31: 'Concessao de desconto - ja existe desconto anterior', 32: 'Valor do IOF invalido', 33: 'Valor do abatimento invalido', 34: 'Valor do abatimento maior ou igual ao valor do titulo', 35: 'Abatimento a conceder nao confere', 36: 'Concessao de abatimento - ja existe abatimento anterior', 37: 'Codigo para protesto invalido', 38: 'Prazo para protesto invalido', 39: 'Pedido de protesto nao permitido para o titulo', 40: 'Titulo com ordem de protesto emitida', 41: 'Pedido de cancelamento/sustacao para titulos sem instrucao de protesto', 42: 'Codigo para baixa/devolucao invalido', 43: 'Prazo para baixa/devolucao invalido', 44: 'Codigo da moeda invalido', 45: 'Nome do pagador nao informado', 46: 'Tipo/numero de inscricao do pagador invalidos', 47: 'Endereco do pagador nao informado', 48: 'CEP invalido', 49: 'CEP sem praca de cobranca /nao localizado', 50: 'CEP referente a um Banco Correspondente', 51: 'CEP incompativel com a unidade da federacao', 52: 'Unidade da federacao invalida', 53: 'Tipo/numero de inscricao do sacador/avalista invalidos', 54: 'Sacador/Avalista nao informado', 55: 'Nosso numero no Banco Correspondente nao informado', 56: 'Codigo do Banco Correspondente nao informado', 57: 'Codigo da multa invalido', 58: 'Data da multa invalida', 59: 'Valor/Percentual da multa invalido', 60: 'Movimento para titulo nao cadastrado', 61: 'Alteracao da agencia cobradora/dv invalida', 62: 'Tipo de impressao invalido', 63: 'Entrada para titulo ja cadastrado', 64: 'Numero da linha invalido', 65: 'A espécie de título não permite a instrução', 72: 'Entrada de título Sem Registro', 90: 'Identificador/Quantidade de Parcelas de carnê invalido', 92: 'Data de Desconto Inválida'}
LIQUIDACOES_240 = {1: '01-Por saldo', 2: '02-Por conta', 3: '03-No próprio banco', 4: '04-Compensação eletrônica', 5: '05-Compensação convencional', 6: '06-Arquivo magnético', 7: '07-Após feriado local', 8: '08-Em cartório', 9: '09-Pagamento Parcial'}
MOTIVOS_400 = {1: '001-NOSSO NUMERO NAO NUMERICO', 2: '002-VALOR DO ABATIMENTO NAO NUMERICO', 3: '003-DATA VENCIMENTO NAO NUMERICA', 4: '004-CONTA COBRANCA NAO NUMERICA', 5: '005-CODIGO DA CARTEIRA NAO NUMERICO', 6: '006-CODIGO DA CARTEIRA INVALIDO', 7: '007-ESPECIE DO DOCUMENTO INVALIDA', 8: '008-UNIDADE DE VALOR NAO NUMERICA', 9: '009-UNIDADE DE VALOR INVALIDA', 10: '010-CODIGO PRIMEIRA INSTRUCAO NAO NUMERICA', 11: '011-CODIGO SEGUNDA INSTRUCAO NAO NUMERICA', 12: '012-VALOR DO TITULO EM OUTRA UNIDADE', 13: '013-VALOR DO TITULO NAO NUMERICO', 14: '014-VALOR DE MORA NAO NUMERICO', 15: '015-DATA EMISSAO NÃO NUMERICA', 16: '016-DATA DE VENCIMENTO INVALIDA', 17: '017-CODIGO DA AGENCIA COBRADORA NAO NUMERICA', 18: '018-VALOR DO IOC NAO NUMERICO', 19: '019-NUMERO DO CEP NAO NUMERICO', 20: '020-TIPO INSCRICAO NAO NUMERICO', 21: '021-NUMERO DO CGC OU CPF NAO NUMERICO', 22: '022-CODIGO OCORRENCIA INVALIDO', 24: '024-TOTAL PARCELA NAO NUMERICO', 25: '025-VALOR DESCONTO NAO NUMERICO', 26: '026-CODIGO BANCO COBRADOR INVALIDO', 27: '027-NUMERO PARCELAS CARNE NAO NUMERICO', 28: '028-NUMERO PARCELAS CARNE ZERADO', 29: '029-VALOR DE MORA INVALIDO', 30: '030-DT VENC MENOR DE 15 DIAS DA DT PROCES', 39: '039-PERFIL NAO ACEITA TITULO EM BCO CORRESP', 41: '041-AGENCIA COBRADORA NAO ENCONTRADA', 42: '042-CONTA COBRANCA INVALIDA', 43: '043-NAO BAIXAR,  COMPL. INFORMADO INVALIDO', 44: '044-NAO PROTESTAR, COMPL. INFORMADO INVALIDO', 45: '045-QTD DE DIAS DE BAIXA NAO PREENCHIDO', 46: '046-QTD DE DIAS PROTESTO NAO PREENCHIDO', 47: '047-TOT PARC. INF. NAO BATE C/ QTD PARC GER', 48: '048-CARNE COM PARCELAS COM ERRO', 49: '049-SEU NUMERO NAO CONFERE COM O CARNE', 51: '051-TITULO NAO ENCONTRADO', 52: '052-OCOR.  NAO ACATADA, TITULO  LIQUIDADO', 53: '053-OCOR. NAO ACATADA, TITULO BAIXADO', 54: '054-TITULO COM ORDEM DE PROTESTO JA EMITIDA', 55: '055-OCOR. NAO ACATADA, TITULO JA PROTESTADO', 56: '056-OCOR. NAO ACATADA, TIT. NAO VENCIDO', 57: '057-CEP DO SACADO INCORRETO', 58: '058-CGC/CPF INCORRETO', 59: '059-INSTRUCAO ACEITA SO P/ COBRANCA SIMPLES', 60: '060-ESPECIE DOCUMENTO NAO PROTESTAVEL', 61: '061-CEDENTE SEM CARTA DE PROTESTO', 62: '062-SACADO NAO PROTESTAVEL', 63: '063-CEP NAO ENCONTRADO NA TABELA DE PRACAS', 64: '064-TIPO DE COBRANCA NAO PERMITE PROTESTO', 65: '065-PEDIDO SUSTACAO JA SOLICITADO', 66: '066-SUSTACAO PROTESTO FORA DE PRAZO', 67: '067-CLIENTE NAO TRANSMITE REG. DE OCORRENCIA', 68: '068-TIPO DE VENCIMENTO INVALIDO', 69: '069-PRODUTO DIFERENTE DE COBRANCA SIMPLES', 70: '070-DATA PRORROGACAO MENOR QUE DATA VENCTO', 71: '071-DATA ANTECIPACAO MAIOR QUE DATA VENCTO', 72: '072-DATA DOCUMENTO SUPERIOR A DATA INSTRUCAO', 73: '073-ABATIMENTO MAIOR/IGUAL AO VALOR TITULO', 74: '074-PRIM. DESCONTO MAIOR/IGUAL VALOR TITULO', 75: '075-SEG. DESCONTO MAIOR/IGUAL VALOR TITULO', 76: '076-TERC. DESCONTO MAIOR/IGUAL VALOR TITULO', 77: '077-DESC. POR ANTEC. MAIOR/IGUAL VLR TITULO', 78: '078-NAO EXISTE ABATIMENTO P/ CANCELAR', 79: '079-NAO EXISTE PRIM. DESCONTO P/ CANCELAR', 80: '080-NAO EXISTE SEG. DESCONTO P/ CANCELAR', 81: '081-NAO EXISTE TERC. DESCONTO P/ CANCELAR', 82: '082-NAO EXISTE DESC. POR ANTEC. P/ CANCELAR', 84: '084-JA EXISTE SEGUNDO DESCONTO', 85: '085-JA EXISTE TERCEIRO DESCONTO', 86: '086-DATA SEGUNDO DESCONTO INVALIDA', 87: '087-DATA TERCEIRO DESCONTO INVALIDA', 89: '089-DATA MULTA MENOR/IGUAL QUE VENCIMENTO', 90: '090-JA EXISTE DESCONTO POR DIA ANTECIPACAO', 91: '091-JA EXISTE CONCESSAO DE DESCONTO', 92: '092-NOSSO NUMERO JA CADASTRADO', 93: '093-VALOR DO TITULO NAO INFORMADO', 94: '094-VALOR TIT. EM OUTRA MOEDA NAO INFORMADO', 95: '095-PERFIL NAO ACEITA VALOR TITULO ZERADO', 96: '096-ESPECIE DOCTO NAO PERMITE PROTESTO', 97: '097-ESPECIE DOCTO NAO PERMITE IOC ZERADO', 98: '098-DATA EMISSAO INVALIDA', 99: '099-REGISTRO DUPLICADO NO MOVIMENTO DIÁRIO', 100: '100-DATA EMISSAO MAIOR QUE A DATA VENCIMENTO', 101: '101-NOME DO SACADO NÃO INFORMADO', 102: '102-ENDERECO DO SACADO NÃO INFORMADO', 103: '103-MUNICIPIO DO SACADO NAO INFORMADO', 104: '104-UNIDADE DA FEDERACAO NAO INFORMADA', 105: '105-TIPO INSCRICAO NÃO EXISTE', 106: '106-CGC/CPF NAO INFORMADO', 107: '107-UNIDADE DA FEDERACAO INCORRETA', 108: '108-DIGITO CGC/CPF INCORRETO', 109: '109-VALOR MORA TEM QUE SER ZERO (TIT = ZERO)', 110: '110-DATA PRIMEIRO DESCONTO INVALIDA', 111: '111-DATA  DESCONTO NAO NUMERICA', 112: '112-VALOR DESCONTO NAO INFORMADO', 113: '113-VALOR DESCONTO INVALIDO', 114: '114-VALOR ABATIMENTO NAO INFORMADO', 115: '115-VALOR ABATIMENTO MAIOR VALOR TITULO', 116: '116-DATA MULTA NAO NUMERICA', 117: '117-VALOR DESCONTO MAIOR VALOR TITULO', 118: '118-DATA MULTA NAO INFORMADA', 119: '119-DATA MULTA MAIOR QUE DATA DE VENCIMENTO', 120: '120-PERCENTUAL MULTA NAO NUMERICO', 121: '121-PERCENTUAL MULTA NAO INFORMADO', 122: '122-VALOR IOF MAIOR QUE VALOR TITULO', 123: '123-CEP DO SACADO NAO NUMERICO', 124: '124-CEP SACADO NAO ENCONTRADO', 126: '126-CODIGO P. BAIXA / DEVOL. INVALIDO', 127: '127-CODIGO P. BAIXA / DEVOL. NAO NUMERICA', 128: '128-CODIGO PROTESTO INVALIDO', 129: '129-ESPEC DE DOCUMENTO NAO NUMERICA', 130: '130-FORMA DE CADASTRAMENTO NAO NUMERICA', 131: '131-FORMA DE CADASTRAMENTO INVALIDA', 132: '132-FORMA CADAST. 2 INVALIDA PARA CARTEIRA 3', 133: '133-FORMA CADAST. 2 INVALIDA PARA CARTEIRA 4', 134: '134-CODIGO DO MOV. REMESSA NAO NUMERICO', 135: '135-CODIGO DO MOV. REMESSA INVALIDO', 136: '136-CODIGO BCO NA COMPENSACAO NAO NUMERICO', 138: '138-NUM. LOTE REMESSA(DETALHE) NAO NUMERICO', 140: '140-COD. SEQUEC.DO REG. DETALHE INVALIDO', 141: '141-NUM. SEQ. REG. DO LOTE NAO NUMERICO', 142: '142-NUM.AG.CEDENTE/DIG.NAO NUMERICO', 144: '144-TIPO DE DOCUMENTO NAO NUMERICO', 145: '145-TIPO DE DOCUMENTO INVALIDO', 146: '146-CODIGO P. PROTESTO NAO NUMERICO', 147: '147-QTDE DE DIAS P. PROTESTO INVALIDO', 148: '148-QTDE DE DIAS P. PROTESTO NAO NUMERICO', 149: '149-CODIGO DE MORA INVALIDO', 150: '150-CODIGO DE MORA NAO NUMERICO', 151: '151-VL.MORA IGUAL A ZEROS P. COD.MORA 1', 152: '152-VL. TAXA MORA IGUAL A ZEROS P.COD MORA 2', 154: '154-VL. MORA NAO NUMERICO P. COD MORA 2', 155: '155-VL. MORA INVALIDO P. COD.MORA 4', 156: '156-QTDE DIAS P.BAIXA/DEVOL. NAO NUMERICO', 157: '157-QTDE DIAS BAIXA/DEV. INVALIDO P. COD. 1', 158: '158-QTDE DIAS BAIXA/DEV. INVALIDO P.COD. 2', 160: '160-BAIRRO DO SACADO NAO INFORMADO', 161: '161-TIPO INSC.CPF/CGC SACADOR/AVAL.NAO NUM.', 162: '162-INDICADOR DE CARNE NAO NUMERICO', 163: '163-NUM. TOTAL DE PARC.CARNE NAO NUMERICO', 164: '164-NUMERO DO PLANO NAO NUMERICO', 165: '165-INDICADOR DE PARCELAS CARNE INVALIDO', 166: '166-N.SEQ. PARCELA INV.P.INDIC. MAIOR 0', 167: '167-N. SEQ.PARCELA INV.P.INDIC.DIF.ZEROS', 168: '168-N.TOT.PARC.INV.P.INDIC. MAIOR ZEROS', 169: '169-NUM.TOT.PARC.INV.P.INDIC.DIFER.ZEROS', 170: '170-FORMA DE CADASTRAMENTO 2 INV.P.CART.5', 199: '199-TIPO INSC.CGC/CPF SACADOR.AVAL.INVAL.', 200: '200-NUM.INSC.(CGC)SACADOR/AVAL.NAO NUMERICO', 201: '201-ALT. DO CONTR. PARTICIPANTE INVALIDO', 202: '202-ALT. DO SEU NUMERO INVALIDA', 218: '218-BCO COMPENSACAO NAO NUMERICO (D3Q)', 219: '219-BCO COMPENSACAO INVALIDO (D3Q)', 220: '220-NUM. DO LOTE REMESSA NAO NUMERICO(D3Q)', 221: '221-NUM. SEQ. REG. NO LOTE (D3Q)', 222: '222-TIPO INSC.SACADO NAO NUMERICO (D3Q)', 223: '223-TIPO INSC.SACADO INVALIDO (D3Q)', 224: '224-NUM.INSC.SACADO NAO NUMERICO (D3Q)', 225: '225-NUM.INSC.SAC.INV.P.TIPO INSC.0 E 9(D3Q)', 226: '226-NUM.BCO COMPENSACAO NAO NUMERICO (D3R)', 228: '228-NUM. LOTE REMESSA NAO NUMERICO (D3R)', 229: '229-NUM. SEQ. REG. LOTE NAO NUMERICO (D3R)', 246: '246-COD.BCO COMPENSACAO NAO NUMERICO (D3S)', 247: '247-COD. BANCO COMPENSACAO INVALIDO (D3S)', 248: '248-NUM.LOTE REMESSA NAO NUMERICO (D3S)', 249: '249-NUM.SEQ.DO REG.LOTE NAO NUMERICO (D3S)', 250: '250-NUM.IDENT.DE IMPRESSAO NAO NUMERICO(D3S)', 251: '251-NUM.IDENT.DE IMPRESSAO INVALIDO (D3S)', 252: '252-NUM.LINHA IMPRESSA NAO NUMERICO(D3S)', 253: '253-COD.MSG. P.REC. SAC. NAO NUMERICO (D3S)', 254: '254-COD.MSG.P.REC.SACADO INVALIDO(D3S)', 258: '258-VL.MORA NAO NUMERICO P.COD=4(D3P)', 259: '259-CAD.TXPERM.SK.INV.P.COD.MORA=4(D3P)', 260: '260-VL.TIT(REAL).INV.P.COD.MORA = 1(DEP)', 261: '261-VL.OUTROS INV.P.COD.MORA = 1(D3P)'}
MOTIVOS_REJEICAO_240 = {1: 'Codigo do banco invalido', 2: 'Codigo do registro detalhe invalido', 3: 'Codigo do segmento invalido', 4: 'Codigo do movimento nao permitido para carteira', 5: 'Codigo de movimento invalido', 6: 'Tipo/numero de inscricao do beneficiário invalidos', 7: 'Agencia/Conta/DV invalido', 8: 'Nosso numero invalido', 9: 'Nosso numero duplicado', 10: 'Carteira invalida', 11: 'Forma de cadastramento do titulo invalido', 12: 'Tipo de documento invalido', 13: 'Identificacao da emissao do bloqueto invalida', 14: 'Identificacao da distribuicao do bloqueto invalida', 15: 'Caracteristicas da cobranca incompativeis', 16: 'Data de vencimento invalida', 17: 'Data de vencimento anterior a data de emissao', 18: 'Vencimento fora do prazo de operacao', 19: 'Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias', 20: 'Valor do titulo invalido', 21: 'Especie do titulo invalida', 22: 'Especie nao permitida para a carteira', 23: 'Aceite invalido', 24: 'Data da emissao invalida', 25: 'Data da emissao posterior a data', 26: 'Codigo de juros de mora invalido', 27: 'Valor/Taxa de juros de mora invalido', 28: 'Codigo do desconto invalido', 29: 'Valor do desconto maior ou igual ao valor do titulo ', 30: 'Desconto a conceder nao confere', 31: 'Concessao de desconto - ja existe desconto anterior', 32: 'Valor do IOF invalido', 33: 'Valor do abatimento invalido', 34: 'Valor do abatimento maior ou igual ao valor do titulo', 35: 'Abatimento a conceder nao confere', 36: 'Concessao de abatimento - ja existe abatimento anterior', 37: 'Codigo para protesto invalido', 38: 'Prazo para protesto invalido', 39: 'Pedido de protesto nao permitido para o titulo', 40: 'Titulo com ordem de protesto emitida', 41: 'Pedido de cancelamento/sustacao para titulos sem instrucao de protesto', 42: 'Codigo para baixa/devolucao invalido', 43: 'Prazo para baixa/devolucao invalido', 44: 'Codigo da moeda invalido', 45: 'Nome do pagador nao informado', 46: 'Tipo/numero de inscricao do pagador invalidos', 47: 'Endereco do pagador nao informado', 48: 'CEP invalido', 49: 'CEP sem praca de cobranca /nao localizado', 50: 'CEP referente a um Banco Correspondente', 51: 'CEP incompativel com a unidade da federacao', 52: 'Unidade da federacao invalida', 53: 'Tipo/numero de inscricao do sacador/avalista invalidos', 54: 'Sacador/Avalista nao informado', 55: 'Nosso numero no Banco Correspondente nao informado', 56: 'Codigo do Banco Correspondente nao informado', 57: 'Codigo da multa invalido', 58: 'Data da multa invalida', 59: 'Valor/Percentual da multa invalido', 60: 'Movimento para titulo nao cadastrado', 61: 'Alteracao da agencia cobradora/dv invalida', 62: 'Tipo de impressao invalido', 63: 'Entrada para titulo ja cadastrado', 64: 'Numero da linha invalido', 65: 'A espécie de título não permite a instrução', 72: 'Entrada de título Sem Registro', 90: 'Identificador/Quantidade de Parcelas de carnê invalido', 92: 'Data de Desconto Inválida'}
MOTIVOS_LIQUIDACAO_240 = {1: '01-Por saldo', 2: '02-Por conta', 3: '03-No próprio banco', 4: '04-Compensação eletrônica', 5: '05-Compensação convencional', 6: '06-Arquivo magnético', 7: '07-Após feriado local', 8: '08-Em cartório', 9: '09-Pagamento Parcial'}


def tipo(layout, cod):
    return TIPOS_LAYOUT[layout].get(cod, TIPOS_COMUNS.get(cod, 206))


def codigo(layout, tipo_):
    return CODIGOS_LAYOUT[layout].get(tipo_, CODIGOS_COMUNS.get(tipo_, 2))


def descricao_lida(layout, cod):
    """The bank's text of the code read, else the fallback."""
    texto = TEXTOS_LAYOUT[layout].get(cod, TEXTOS_COMUNS.get(cod))
    return texto or "%02d - Ocorrência sem descrição" % cod


def motivo_400(m):
    return MOTIVOS_400.get(m, "%03d - Outros Motivos" % m)


# ---------------------------------------------------------------- slips

def nn12(t):
    return z(digitos(t.get("nosso_numero")) or 0, 12)


def dv(t):
    resto = calc(nn12(t), 2, 9, 0, 0)[1]
    return "0" if resto in (0, 1) else str(11 - resto)


def boleto_sofisa(ced, t):
    livre = "9" + z(digitos(ced["codigo"]), 7) + z(nn12(t) + dv(t), 13) + "0" + z(digitos(ced["modalidade"]), 3)
    corpo = "033" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    return saida_boleto(barras_de(corpo), dv(t), nn12(t) + " " + dv(t))


# ---------------------------------------------------------------- remittance, transcribed

ESPECIES = {"DM": "01", "NP": "02", "NS": "03", "RC": "05", "DS": "06", "LC": "07", "BDP": "08", "BCC": "19"}
MOVIMENTO = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04", "toRemessaProtestar": "09"}


def dias_apos(t, campo):
    d = t.get(campo)
    return boleto_ref.dias(t["vencimento"], d) if d and d > t["vencimento"] else 0


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 46, maiusculas(a(ced["codigo_transmissao"], 20))),
             (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "637"), (80, 94, a("BANCO SOFISA SA", 15)),
             (95, 100, data(agora, "ddmmyy")), (101, 394, " " * 294), (395, 400, "000001")]]
    for t in d["titulos"]:
        s = t["sacado"]
        cart = int(t["carteira"])
        cod_cart = {102: 5, 201: 6, 101: 4}.get(cart, cart)
        cobradora = z(digitos(ced["agencia"]) + ced["agencia_digito"], 5) if cod_cart == 5 else "00000"
        i1, i2 = (t.get("instrucao1") or "").strip(), (t.get("instrucao2") or "").strip()
        protesto = dias_apos(t, "data_protesto")
        if protesto and "06" not in (i1, i2):
            if i1:
                i2 = "06"
            else:
                i1 = "06"
        esp = t.get("especie", "DM")
        multa = Decimal(t.get("multa") or "0") * (100 if t.get("multa_fixa") else 10000)
        msg = t.get("mensagem", [])
        recs.append([
            (1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)),
            (18, 37, maiusculas(a(ced["codigo_transmissao"], 20))), (38, 62, maiusculas(a(t.get("seu_numero"), 25))),
            (63, 73, "0" * 11), (74, 85, nn12(t)), (86, 86, dv(t)), (87, 89, "   "),
            (90, 90, "2" if Decimal(t.get("multa") or "0") > 0 else "0"),
            (91, 103, z(int(multa.quantize(Decimal(1), rounding=ROUND_HALF_EVEN)), 13)),
            (104, 105, z(dias_apos(t, "data_multa"), 2)), (106, 107, "  "), (108, 108, str(cod_cart)),
            (109, 110, MOVIMENTO.get(t.get("ocorrencia"), "01")), (111, 120, maiusculas(a(t["documento"], 10))),
            (121, 126, data(t["vencimento"], "ddmmyy")), (127, 139, z(centavos(t["valor"]), 13)), (140, 142, "033"),
            (143, 147, cobradora), (148, 149, maiusculas(ESPECIES.get(esp.strip()) or esp[:2].rjust(2))),
            (150, 150, "N"), (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 158, z(i1 or 0, 2)),
            (159, 160, z(i2 or 0, 2)), (161, 173, z(centavos(t.get("juros") or "0"), 13)),
            (174, 179, data(t["data_desconto"], "ddmmyy") if (t.get("data_desconto") or "") >= "2000-01-01"
             else "000000"),
            (180, 192, z(centavos(t.get("desconto") or "0"), 13)), (193, 205, z(centavos(t.get("iof") or "0"), 13)),
            (206, 218, z(centavos(t.get("abatimento") or "0"), 13)),
            (219, 220, boleto_ref.tipo_sacado_400(s.get("pessoa"))), (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)),
            (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 314, maiusculas(a(s.get("logradouro", "") + " " + s.get("numero", ""), 40))),
            (315, 326, maiusculas(a(s.get("bairro", ""), 12))), (327, 334, a(digitos(s.get("cep")), 8)),
            (335, 349, maiusculas(a(s.get("cidade", ""), 15))), (350, 351, maiusculas(a(s.get("uf", ""), 2))),
            (352, 381, maiusculas(a(s["nome"], 30))), (382, 391, " " * 10), (392, 393, z(protesto, 2)),
            (394, 394, "0"), (395, 400, z(len(recs) + 1, 6))])
        if msg:
            texto = "".join(a(m, 69) for m in msg[:5])
            recs.append([(1, 1, "2"), (2, 2, "0"), (3, 347, maiusculas(a(texto, 345))), (348, 394, " " * 47),
                         (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


# ---------------------------------------------------------------- returns

MOTIVOS_FIXTURE = {3: [1, 2], 16: [777], 30: [43, 170, 202], 2: []}
ESPECIES_LIDAS = {1: "DM", 2: "NP", 3: "NS", 5: "RC", 6: "DS", 7: "LS", 8: "BDP", 19: "BCC"}


def motivo_240(t, m):
    if t in (125, 235):
        return REJEICOES_240.get(m, "")
    if t in (193, 195, 197, 198, 199):
        return LIQUIDACOES_240.get(m, "")
    return "%02d - Outros Motivos" % m


MOTIVOS_FIXTURE_240 = {3: [8, 80], 6: [1, 9], 7: [3], 2: [5], 99: [7]}


def retorno_240(d):
    return boleto_ref.retorno_240_base(
        d, "033", "BANCO SOFISA SA", 12, "0101", sorted(set(TIPOS_LAYOUT["240"]) | set(TIPOS_COMUNS)) + [31, 99],
        lambda cod: tipo("240", cod), lambda cod: descricao_lida("240", cod), motivo_240, PAGAMENTO,
        MOTIVOS_FIXTURE_240)


def retorno(layout, d):
    if layout == "240":
        return retorno_240(d)
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    cnpj = z(digitos(ced["cnpjcpf"]), 14)
    conta = z(digitos(ced["conta"]), 10)
    banco = d.get("banco_retorno", "637")
    linhas = [monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 46, " " * 20),
                     (47, 76, a(ced["nome"], 30)), (77, 79, banco), (80, 94, a("BANCO SOFISA SA", 15)),
                     (95, 100, hoje.strftime("%d%m%y")), (101, 394, " " * 294), (395, 400, "000001")], 400)]
    esperado = []
    codigos = sorted(set(TIPOS_LAYOUT["400"]) | set(TIPOS_COMUNS)) + [31, 99]
    for i, cod in enumerate(codigos):
        nn = 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        t = tipo("400", cod)
        pago = valor + 50 if t in PAGAMENTO else 0
        motivos = MOTIVOS_FIXTURE.get(cod, [])
        especie = [1, 2, 3, 5, 6, 7, 8, 19, 44][i % 9]
        linhas.append(monta([
            (1, 1, "1"), (2, 3, "02"), (4, 17, cnpj), (18, 21, z(digitos(ced["agencia"]), 4)), (22, 29, conta[1:9]),
            (30, 37, " " * 8), (38, 62, a("SN%d" % i, 25)), (63, 94, " " * 32), (95, 106, z(nn, 12)),
            (107, 107, " "), (108, 108, "5"), (109, 110, z(cod, 2)), (111, 116, hoje.strftime("%d%m%y")),
            (117, 126, a("DOC%d" % i, 10)), (127, 134, " " * 8), (135, 136, z(len(motivos), 2)),
            (137, 145, "".join(z(m, 3) for m in motivos).ljust(9)), (146, 146, " "),
            (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)), (166, 173, " " * 8),
            (174, 175, z(especie, 2)), (176, 188, z(250, 13)), (189, 201, z(0, 13)), (202, 214, z(150, 13)),
            (215, 227, z(0, 13)), (228, 240, z(0, 13)), (241, 253, z(0, 13)), (254, 266, z(pago, 13)),
            (267, 279, z(200, 13)), (280, 292, z(0, 13)), (293, 293, " "), (294, 294, "N" if i % 2 else "A"),
            (295, 295, " "), (296, 301, hoje.strftime("%d%m%y") if pago else "000000"),
            (302, 337, a("PAGADOR %d" % i, 36)), (338, 383, " " * 46), (384, 384, conta[9]),
            (385, 385, ced["conta_digito"]), (386, 394, " " * 9), (395, 400, z(len(linhas) + 1, 6))], 400))
        esperado.append({
            "tipo": t, "codigo": z(cod, 2), "descricao": descricao_lida("400", cod),
            "motivos": [z(m, 3) for m in motivos], "descricoes": [motivo_400(m) for m in motivos],
            "nosso_numero": nn, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": t in PAGAMENTO, "liquidacao": "", "especie": ESPECIES_LIDAS.get(especie, "DM"),
            "juros": "3.50", "aceite": i % 2 == 0})
    linhas.append("9" + "2" + "01" + banco + " " * 387 + z(len(linhas) + 1, 6))
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_sofisa(ced, t), lambda layout, d: registros_400(d), retorno)
