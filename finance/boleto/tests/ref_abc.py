#!/usr/bin/env python3
"""The reference of Banco ABC Brasil (246): the own number's modulo-10 digit over branch,
modality and own number, the barcode of branch, modality, operation and own number,
the CNAB 400 remittance in the correspondent form of 033 and the CNAB 240 remittance
(segments P, Q, R and Y, the totals by portfolio) field by field, and CNAB 240 returns
with every occurrence code of the layout and unlisted ones, their reasons keyed by the
bank's two characters. Subcommands as ref_brasil.py's.
"""
import datetime
from decimal import Decimal, ROUND_HALF_EVEN

import boleto_ref
from boleto_ref import a, centavos, data, digitos, fator_vencimento, maiusculas, monta, mod10, sem_acentos, z
from ref_brasil import barras_de, principal, saida_boleto

REJEICOES = {'01': 'BANCO INVÁLIDO', '02': 'CÓDIGO DO REGISTRO DETALHE INVÁLIDO', '03': 'CÓDIGO DO SEGMENTO INVÁLIDO', '04': 'CÓDIGO DO MOVIMENTO NAO PERMITIDO PARA CARTEIRA', '05': 'CÓDIGO DE MOVIMENTO INVÁLIDO', '06': 'TIPO/NÚMERO DE INSCRIÇÃO DO CEDENTE INVÁLIDO', '07': 'AGÊNCIA/CONTA/DV INVÁLIDO', '08': 'NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO', '09': 'NOSSO NÚMERO DUPLICADO', '10': 'CARTEIRA INVÁLIDA', '11': 'FORMA DE CADASTRAMENTO DO TÍTULO INVÁLIDA', '12': 'TIPO DE DOCUMENTO INVÁLIDO', '13': 'IDENTIFICAÇÃO DA EMISSÃO DO BLOQUETO INVÁLIDA', '14': 'IDENTIFICAÇÃO DA DISTRIBUIÇÃO DO BLOQUETO INVÁLIDA', '15': 'CARACTERÍSTICAS DA COBRANÇA INCOMPATÍVEIS', '16': 'DATA DE VENCIMENTO INVÁLIDA OU IGUAL A ATUAL', '17': 'DATA DE VENCIMENTO INVÁLIDA', '18': 'VENCIMENTO FORA DO PRAZO DE OPERAÇÃO', '19': 'TÍTULO A CARGO DE BANCOS E VENCTO < XX DIAS', '20': 'VALOR DO TÍTULO INVÁLIDO', '21': 'ESPÉCIE DO TÍTULO INVÁLIDA', '22': 'ESPÉCIE NAO PERMITIDA PARA A CARTEIRA', '23': 'ACEITE INVÁLIDO', '24': 'DATA DE EMISSÃO INVÁLIDA', '25': 'DATA DE EMISSÃO POSTERIOR A DATA DE ENTRADA', '26': 'CÓDIGO DE JUROS DE MORA INVÁLIDO', '27': 'VALOR/TAXA DE JUROS DE MORA INVÁLIDO', '28': 'CÓDIGO DO DESCONTO INVÁLIDO', '29': 'VALOR DESCONTO MAIOR OU IGUAL AO VALOR DO TÍTULO', '30': 'DESCONTO A CONCEDER NÃO CONFERE', '31': 'CONCESSÃO DE DESCONTO - JÁ EXISTE DESCTO ANTERIOR', '32': 'VALOR DE IOF INVÁLIDO', '33': 'VALOR DE ABATIMENTO INVÁLIDO', '34': 'VALOR DE ABTO MAIOR OU IGUAL AO VALOR DO TÍTULO', '35': 'ABATIMENTO A CONCEDER NÃO CONFERE', '36': 'CONCESSÃO DE ABTO - JÁ EXISTE ABTO ANTERIOR', '37': 'CÓDIGO PARA PROTESTO INVÁLIDO', '38': 'PRAZO PARA PROTESTO INVÁLIDO', '39': 'PEDIDO DE PROTESTO NÃO PERMITIDO PARA O TÍTULO', '40': 'TÍTULO COM ORDEM DE PROTESTO EMITIDA', '41': 'PEDIDO DE CANCEL/SUSTAÇÃO  P/ TÍTULO SEM INSTRUÇÃO', '42': 'CÓDIGO PARA BAIXA/DEVOLUÇÃO INVÁLIDO', '43': 'PRAZO PARA BAIXA/DEVOLUÇÃO INVÁLIDO', '44': 'CÓDIGO DA MOEDA INVÁLIDO', '45': 'NOME DO SACADO NÃO INFORMADO', '46': 'TIPO/NÚMERO DE INSCRIÇÃO DO SACADO INVÁLIDOS', '47': 'ENDEREÇO DO SACADO NÃO INFORMADO (TODO BRANCO)', '48': 'CEP INVÁLIDO', '49': 'CEP SEM PRAÇA DE COBRANÇA (NÃO LOCALIZADO)', '50': 'CEP REFERENTE A UM BANCO CORRESPONDENTE', '51': 'CEP INCOMPATÍVEL COM A UNIDADE DA FEDERAÇÃO', '52': 'UNIDADE DA FEDERAÇÃO INVÁLIDA', '53': 'TIPO/NÚMERO DE INSCRIÇÃO SACADOR/AVALISTA INVÁLIDO', '54': 'SACADOR/AVALISTA NÃO INFORMADO', '55': 'NOSSO NÚMERO NO BANCO CORRESPONDENTE NÃO INFORMADO', '56': 'CÓDIGO DO BANCO CORRESPONDENTE INVÁLIDO', '57': 'CÓDIGO DA MULTA INVÁLIDO', '58': 'DATA DA MULTA INVÁLIDA', '59': 'VALOR/PERCENTUAL DA MULTA INVÁLIDO', '60': 'MOVIMENTO PARA TÍTULO NÃO CADASTRADO', '61': 'ALTERAÇÃO DA AGÊNCIA COBRADORA/DV INVÁLIDA', '62': 'TIPO DE IMPRESSÃO INVÁLIDO', '63': 'ENTRADA PARA TÍTULO JÁ CADASTRADO', '64': 'NÚMERO DA LINHA INVÁLIDO', '65': 'CÓDIGO DO BANCO PARA DÉBITO INVÁLIDO', '66': 'AGÊNCIA/CONTA/DV PARA DÉBITO INVÁLIDO', '67': 'DADOS DÉB. INCOMPATÍVEL COM A IDENT. EMIS. BLOQ.', '68': 'DÉBITO AUTOMÁTICO AGENDADO', '69': 'DÉBITO NÃO AGENDADO - ERRO NOS DADOS DA REMESSA', '70': 'DÉBITO NÃO AGEND.- SAC NÃO CONSTA CAD. AUTORIZANTE', '71': 'DÉBITO NÃO AGEND.- CEDENTE NÃO AUTORIZ PELO SACADO', '72': 'DÉBITO NÃO AGEND.-CED. NÃO PARTIC. MODAL. DEB. AUT', '73': 'DÉBITO NÃO AGEND.- CÓD. MOEDA DIFERENTE DE REAL', '74': 'DÉBITO NÃO AGENDADO - DATA VENCIMENTO INVÁLIDA', '75': 'DÉBITO NÃO AGEND., CONF. SEU PED., TIT. NÃO REGIST', '76': 'DÉBITO NÃO AGEND., TIPO/NUM. INSCR. DEBITADO INVÁL', '78': 'DATA INF. OU IGUAL AO VENC. PARA DÉBITO AUTOMATICO', '79': 'DATA JUROS DE MORA INVÁLIDO', '80': 'DATA DESCONTO INVÁLIDA', '81': 'TENTATIVAS DE DÉBITO ESGOTADAS - BAIXADO', '82': 'TENTATIVAS DE DÉBITO ESGOTADAS - PENDENTE', '83': 'LIMITE EXCEDIDO', '84': 'NÚMERO AUTORIZAÇÃO INEXISTENTE', '85': 'TÍTULO COM PAGAMENTO VINCULADO', '86': 'SEU NÚMERO INVÁLIDO (TODO BRANCO)', '87': 'EXCEDE PRAZO MÁXIMO ENTRE EMISSÃO E VENCTO', 'AA': 'SERVIÇO DE COBRANÇA INVÁLIDO', 'AB': 'SERVIÇO DE "0" OU "5" E BANCO COBRADOR <> ZEROS', 'AC': 'VALOR. DESC + VALOR. ABTO. > VALOR. TITULO', 'AD': 'TÍTULO PAGO OU BAIXADO OU PROTESTADO', 'AE': 'TÍTULO NÃO POSSUI ABATIMENTO', 'AF': 'MOVIMENTO NÃO PERMITIDO P/ A CARTEIRA DE DESCONTO', 'AG': 'MOV. NÃO PERMITIDO P/ TIT. A VISTA/CONTRA APRES.', 'AH': 'CANCELAMENTO DE VALORES INVÁLIDOS', 'AI': 'NOSSA CARTEIRA INVÁLIDA', 'AJ': 'MODALIDADE COM BANCOS CORRESPONDENTES INVÁLIDA', 'AK': 'TÍTULO PERTENCE A OUTRO CLIENTE', 'AL': 'SACADO IMPEDIDO DE ENTRAR', 'AM': 'SACADO ISENTO DE PROTESTO E TENTATIVA DE PROTESTO', 'AN': 'SACADO INVÁLIDO, ACEITO COM RESTRIÇÕES', 'AO': 'NOSSO NÚMERO BANCOS FORA DA FAIXA OU NÃO INFORMADO', 'AP': 'TÍTULO DEVE ESTAR EM ABERTO SEM PROTESTO EFETIVADO', 'AQ': 'ENTRADA REJEITADA. REPRESAMENTO REPROVADO', 'AR': 'INSTRUÇÃO REJEITADA. REPRESAMENTO REPROVADO', 'AS': 'NOSSO NÚMERO FORA DA FAIXA CEDIDA AO CLIENTE', 'AU': 'DATA DA OCORRÊNCIA INVÁLIDA', 'AV': 'VALOR DA TARIFA DE COBRANÇA INVÁLIDA', 'AX': 'TÍTULO EM PAGAMENTO PARCIAL', 'AY': 'TÍTULO EM ABERTO E VENCIDO PARA ACATAR PROTESTO', 'AZ': 'SEU NÚMERO DUPLICADO', 'BC': 'ANÁLISE GERENCIAL-SACADO INVÁLIDO P/OPERAÇÃO CRED.', 'BD': 'ANÁLISE GERENCIAL-SACADO INADIMPLENTE.', 'BE': 'ANÁLISE GERENCIAL-SACADO DIFERE DO EXIGIDO', 'BF': 'ANÁLISE GERENCIAL-VENCTO EXCEDE VENCTO DA OPCRED', 'BG': 'ANÁLISE GERENCIAL-SACADO COM BAIXA LIQUIDEZ', 'BH': 'ANÁLISE GERENCIAL-SACADO EXCEDE CONCENTRAÇÃO', 'BI': 'NÃO FOI POSSÍVEL O REPASSE DE TARIFAS', 'CB': 'TÍTULO POSSUI PROTESTO EFETIVADO/A EFETIVAR HOJE', 'CC': 'VALOR DE IOF INCOMPATÍVEL COM A ESPÉCIE DOCUMENTO', 'CD': 'EFETIVAÇÃO DE PROTESTO SEM AGENDA VÁLIDA', 'CE': 'TÍTULO NÃO ACEITO - PESSOA FÍSICA', 'CF': 'EXCEDE PRAZO MAX DA ENTRADA AO VENCIMENTO', 'CG': 'TÍTULO NÃO ACEITO - POR ANÁLISE GERENCIAL', 'CH': 'TÍTULO EM ESPERA - EM ANÁLISE PELO BANCO', 'CJ': 'ANÁLISE GERENCIAL-VENCTO DO TITULO ABAIXO PRZCURTO', 'CK': 'ANÁLISE GERENCIAL-VENCTO DO TITULO ACIMA PRZLONGO', 'CL': 'CÓDIGO DA TARIFA INVÁLIDO PARA O PRODUTO', 'CM': 'CÓDIGO DA TARIFA NÃO CONCORDA COM O VALOR INFORMADO', 'CN': 'VALOR DA TARIFA INVÁLIDO', 'CO': 'VALOR DA TARIFA É MAIOR OU IGUAL AO VALOR NOMINAL.', 'CS': 'TITULO REJEITADO PELA CHECAGEM DE DUPLICATAS', 'CT': 'TÍTULO JÁ BAIXADO', 'CW': 'TÍTULO JÁ TRANSFERIDO', 'DA': 'ANÁLISE GERENCIAL - TD COM LIMITE CANCELADO', 'DB': 'ANÁLISE GERENCIAL - TD COM LIMITE VENCIDO', 'DC': 'ANÁLISE GERENCIAL - CEDENTE COM LIMITE CANCELADO', 'DD': 'ANÁLISE GERENCIAL - CED-SAC COM LIMITE CANCELADO', 'DE': 'ANÁLISE GERENCIAL - APONTAMENTO NO SERASA', 'DF': 'SACADO NÃO PODE SER PROCESSADO PARCIALMENTE', 'DG': 'ENDEREÇO SACADOR/AVALISTA NÃO INFORMADO', 'DH': 'CEP DO SACADOR/AVALISTA NÃO INFORMADO', 'DI': 'CIDADE DO SACADOR/AVALISTA NÃO INFORMADO', 'DJ': 'ESTADO DO SACADOR/AVALISTA INVÁLIDO OU N INFORMADO', 'DM': 'CLIENTE SEM CÓDIGO DE FLASH CADASTRADO NO COBRADOR', 'DN': 'TÍTULO DESCONTADO COM PRAZO ZERO- RECUSADO', 'DO': 'TÍTULO EM PREJUÍZO', 'DP': 'DATA DEREFERÊNCIA MENOR QUE DATA DE EMISSÃO DO TÍTULO', 'DT': 'NOSSO NUMERO DO CORRESP NÃO DEVE SER INFORMADO', 'EB': 'HSBC NÃO ACEITA ENDEREÇO SACADO COM MAIS DE 38 CARACTERES', 'G1': 'ENDEREÇO DO SACADOR INCOMPLETO ( LEI 12.039)', 'G2': 'SACADOR IMPEDIDO DE MOVIMENTAR', 'G3': 'CONCENTRAÇÃO DE CEP NÃO PERMITIDA', 'G4': 'VALOR DO TÍTULO NÃO PERMITIDO', 'HA': 'SERVIÇO E MODALIDADE INCOMPATÍVEIS', 'HB': 'INCONSISTÊNCIAS ENTRE REGISTROS TÍTULO E SACADOR', 'HC': 'OCORRÊNCIA NÃO DISPONÍVEL', 'HD': 'TÍTULO COM ACEITE'}
TARIFAS = {'01': 'Tarifa de Extrato de Posição', '02': 'Tarifa de Manutenção de Título Vencido', '03': 'Tarifa de Sustação', '04': 'Tarifa de Protesto', '05': 'Tarifa de Outras Instruções', '06': 'Tarifa de Outras Ocorrências', '07': 'Tarifa de Envio de Duplicata ao Sacado', '08': 'Custas de Protesto', '09': 'Custas de Sustação de Protesto', '10': 'Custas de Cartório Distribuidor', '11': 'Custas de Edital', '12': 'Tarifa Sobre Devolução de Título Vencido', '13': 'Tarifa Sobre Registro Cobrada na Baixa/Liquidação', '16': 'Tarifa Sobre Informações Via Fax', '17': 'Tarifa Sobre Prorrogação de Vencimento', '18': 'Tarifa Sobre Alteração de Abatimento/Desconto', '19': 'Tarifa Sobre Arquivo mensal (Em Ser)', '20': 'Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco', '96': 'Tarifa Sobre Instruções – Mês anterior', '97': 'Tarifa Sobre Baixas – Mês anterior', '98': 'Tarifa Sobre Entradas – Mês anterior', '99': 'Tarifa Sobre Instruções de Protesto/Sustação – Mês anterior'}
LIQUIDACOES = {'01': 'Por Saldo', '02': 'Por Conta', '03': 'No Próprio Banco', '04': 'Compensação Eletrônica', '05': 'Compensação Convencional', '06': 'Por Meio Eletrônico', '07': 'Após Feriado Local', '08': 'Em Cartório', '09': 'Comandada Banco', '10': 'Comandada Cliente Arquivo', '11': 'Comandada Cliente On-line', '12': 'Decurso Prazo - Cliente', '13': 'Decurso Prazo - Banco', '14': 'Protestado', '15': 'Título Excluído'}
# Return code -> kind's ordinal, CNAB 240 table first, then the common one.
TIPOS_240 = {17: 194, 24: 239, 25: 112, 26: 190, 35: 270, 36: 269, 37: 271}
TIPOS_COMUNS = {1: 274, 2: 234, 3: 235, 4: 280, 5: 279, 6: 193, 7: 226, 8: 224, 9: 101, 10: 106, 11: 272, 12: 80,
                13: 79, 14: 283, 15: 211, 16: 273, 19: 229, 20: 230, 21: 174, 22: 239, 23: 178, 27: 97, 28: 161,
                29: 205, 30: 88, 94: 30, 96: 18, 98: 131}
# Kind -> code, CNAB 240 then common; a kind in neither has none.
CODIGOS_240 = {112: 25, 190: 26, 194: 17, 239: 24}
CODIGOS_COMUNS = {274: 1, 234: 2, 235: 3, 280: 4, 279: 5, 193: 6, 226: 7, 224: 8, 101: 9, 272: 11, 80: 12, 79: 13,
                  283: 14, 229: 19, 230: 20, 178: 23, 97: 27, 161: 28, 205: 29, 88: 30, 30: 94, 18: 96, 131: 98}
TEXTOS = {1: "01-Título Não Existe", 2: "02-Entrada Confirmada", 3: "03-Entrada Rejeitada",
          4: "04-Transferência de Carteira/Entrada", 5: "05-Transferência de Carteira/Baixa", 6: "06-Liquidação",
          7: "07-Confirmação do Recebimento da Instrução de Desconto",
          8: "08-Confirmação do Recebimento do Cancelamento do Desconto", 9: "09-Baixa",
          11: "11-Títulos em Carteira (Em Ser)", 12: "12-Confirmação Recebimento Instrução de Abatimento",
          13: "13-Confirmação Recebimento Instrução de Cancelamento Abatimento",
          14: "14-Confirmação Recebimento Instrução Alteração de Vencimento",
          17: "17-Liquidação Após Baixa ou Liquidação Título Não Registrado",
          19: "19-Confirmação Recebimento Instrução de Protesto",
          20: "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto",
          23: "23-Remessa a Cartório (Aponte em Cartório)", 24: "24-Retirada de Cartório e Manutenção em Carteira",
          25: "25-Protestado e Baixado (Baixa por Ter Sido Protestado)", 26: "26-Instrução Rejeitada",
          27: "27-Confirmação do Pedido de Alteração de Outros Dados", 28: "28-Débito de Tarifas/Custas",
          29: "29-Ocorrências do Sacado", 30: "30-Alteração de Dados Rejeitada",
          94: "94-Confirma Recebimento de Instrução de Sustar e Alterar Vencimento",
          96: "96-Confirma Recebimento de Instrução de Alteração do \u2018Seu Número\u2019",
          98: "98-Confirma Recebimento de Instrução de Alteração de Mora"}
PAGAMENTO = {193, 194}


def tipo(cod):
    return TIPOS_240.get(cod, TIPOS_COMUNS.get(cod, 206))


def codigo(t):
    return CODIGOS_240.get(t, CODIGOS_COMUNS.get(t))


def descricao_lida(cod):
    return TEXTOS[cod] if codigo(tipo(cod)) == cod and cod in TEXTOS else "%02d - Ocorrência sem descrição" % cod


def motivo(cod, m):
    c = codigo(tipo(cod))
    if c is None:
        return m + " - Outros Motivos"
    if c in (2, 3, 26, 30):
        return REJEICOES.get(m, "")
    if c == 28:
        return TARIFAS.get(m, "")
    if c in (6, 9, 17):
        return LIQUIDACOES.get(m, "")
    return m + " - Outros Motivos"


# ---------------------------------------------------------------- slips

def dv(ced, t):
    return str(mod10(digitos(ced["agencia"] + ced["modalidade"] + nn10(t))))


def nn10(t):
    return z(digitos(t.get("nosso_numero")) or 0, 10)


def boleto_abc(ced, t):
    livre = z(digitos(ced["agencia"]), 4) + ced["modalidade"] + ced["operacao"] + nn10(t) + dv(ced, t)
    corpo = "246" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    return saida_boleto(barras_de(corpo), dv(ced, t), ced["modalidade"] + "/" + nn10(t) + "-" + dv(ced, t))


# ---------------------------------------------------------------- remittances, transcribed

def data2000(d):
    return data(d, "ddmmyy") if (d or "") >= "2000-01-01" else "000000"


def cents_multa(t, fator):
    return int((Decimal(t.get("multa") or "0") * fator).quantize(Decimal(1), rounding=ROUND_HALF_EVEN))


MOV400 = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04", "toRemessaProtestar": "09"}
ESPECIES = {"DM": "01", "NP": "02", "NS": "03", "RC": "05", "DS": "06", "LC": "07"}


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    transm = a(ced["codigo_transmissao"].strip().ljust(20, "0"), 20)
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 46, z(ced["codigo_transmissao"], 20)),
             (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "033"), (80, 94, a("SANTANDER", 15)),
             (95, 100, data(agora, "ddmmyy")), (101, 116, "0" * 16), (117, 391, " " * 275), (392, 394, "000"),
             (395, 400, "000001")]]
    total = 0
    for t in d["titulos"]:
        s = t["sacado"]
        cart = int(t["carteira"])
        cc = {101: 5, 201: 6, 102: 4}.get(cart, cart)
        cobradora = z(digitos(ced["agencia"]) + ced["agencia_digito"], 5) if cc == 5 else "00000"
        total += centavos(t["valor"])
        i1, i2 = (t.get("instrucao1") or "").strip(), (t.get("instrucao2") or "").strip()
        protesto = boleto_ref.dias(t["vencimento"], t["data_protesto"]) if (t.get("data_protesto") or "") > t["vencimento"] else 0
        if protesto and "06" not in (i1, i2):
            if i1:
                i2 = "06"
            else:
                i1 = "06"
        esp = t.get("especie", "DM")
        multa = Decimal(t.get("multa") or "0") > 0
        n = len(recs)
        recs.append([
            (1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 37, transm),
            (38, 62, maiusculas(a(t.get("seu_numero"), 25))), (63, 69, nn10(t)[-7:]), (70, 70, dv(ced, t)),
            (71, 76, data2000(t.get("data_abatimento"))), (77, 77, " "), (78, 78, "4" if multa else "0"),
            (79, 82, z(cents_multa(t, 100), 4)), (83, 84, "00"), (85, 97, "0" * 13), (98, 101, " " * 4),
            (102, 107, data2000(t.get("data_juros"))), (108, 108, str(cc)),
            (109, 110, MOV400.get(t.get("ocorrencia"), "01")), (111, 120, maiusculas(a(t["documento"], 10))),
            (121, 126, data(t["vencimento"], "ddmmyy")), (127, 139, z(centavos(t["valor"]), 13)), (140, 142, "033"),
            (143, 147, cobradora), (148, 149, maiusculas(a(ESPECIES.get(esp.strip(), esp), 2))), (150, 150, "N"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 158, i1.ljust(2, "0")),
            (159, 160, i2.ljust(2, "0")), (161, 173, z(centavos(t.get("juros") or "0"), 13)),
            (174, 179, data2000(t.get("data_desconto"))), (180, 192, z(centavos(t.get("desconto") or "0"), 13)),
            (193, 205, z(centavos(t.get("iof") or "0"), 13)), (206, 218, z(centavos(t.get("abatimento") or "0"), 13)),
            (219, 220, boleto_ref.tipo_sacado_400(s.get("pessoa"))), (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)),
            (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 314, maiusculas(a(s.get("logradouro", "") + " " + s.get("numero", ""), 40))),
            (315, 326, maiusculas(a(s.get("bairro", ""), 12))), (327, 334, a(digitos(s.get("cep")), 8)),
            (335, 349, maiusculas(a(s.get("cidade", ""), 15))), (350, 351, maiusculas(a(s.get("uf", ""), 2))),
            (352, 381, " " * 30), (382, 383, " I"), (384, 384, ced["conta"][-1]), (385, 385, ced["conta_digito"]),
            (386, 391, " " * 6), (392, 393, z(protesto, 2)), (394, 394, " "), (395, 400, z(n + 1, 6))])
        for i, m in enumerate(t.get("mensagem", [])):
            recs.append([(1, 1, "2"), (2, 17, " " * 16), (18, 37, a(ced["codigo_transmissao"].ljust(20, "0"), 20)),
                         (38, 47, " " * 10), (48, 49, "01"), (50, 99, maiusculas(a(m, 50))), (100, 382, " " * 283),
                         (383, 383, "I"), (384, 384, ced["conta"][-1]), (385, 385, ced["conta_digito"]),
                         (386, 394, " " * 9), (395, 400, z(n + i + 2, 6))])
    recs.append([(1, 1, "9"), (2, 7, z(len(recs) + 1, 6)), (8, 20, z(total, 13)), (21, 394, "0" * 374),
                 (395, 400, z(len(recs) + 1, 6))])
    return recs


MOV240 = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04", "toRemessaProtestar": "09"}
CARAC = {"simples": "1", "vinculada": "5"}
PESSOA = {"fisica": "1", "juridica": "2", "outras": "9", "nenhum": "0"}


def registros_240(d):
    ced, agora, n = d["cedente"], d["agora"], d["remessa"]
    nome = maiusculas(sem_acentos(ced["nome"]))
    doc = z(digitos(ced["cnpjcpf"]), 14)
    recs = [[(1, 8, "24600000"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, doc), (33, 52, a(ced["convenio"], 20)),
             (53, 72, a(ced["convenio"], 20)), (73, 102, a(nome, 30)), (103, 132, a("BANCO ABC BRASIL", 30)),
             (133, 142, " " * 10), (143, 143, "1"), (144, 151, data(agora, "ddmmyyyy")),
             (152, 157, data(agora, "hhnnss")), (158, 163, z(n, 6)), (164, 166, "040"), (167, 171, "00000"),
             (172, 240, " " * 69)],
            [(1, 3, "246"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "  "), (14, 16, "030"),
             (17, 17, " "), (18, 18, "2"), (19, 33, z(doc, 15)), (34, 53, a(ced["convenio"], 20)),
             (54, 73, a(ced["convenio"], 20)), (74, 103, a(nome, 30)), (104, 183, " " * 80), (184, 191, z(n, 8)),
             (192, 199, data(agora, "ddmmyyyy")), (200, 207, "0" * 8), (208, 240, " " * 33)]]
    seq = 0
    qtd = {"1": 0, "5": 0, "3": 0, "4": 0}
    val = {"1": 0, "5": 0, "3": 0, "4": 0}
    for t in d["titulos"]:
        s, av = t["sacado"], t["sacado"].get("avalista") or {}
        mov = MOV240.get(t.get("ocorrencia"), "01")
        carac = CARAC[t.get("carac", "simples")]
        qtd[carac] += 1
        val[carac] += centavos(t["valor"])
        i1, i2 = (t.get("instrucao1") or "").strip(), (t.get("instrucao2") or "").strip()
        if (t.get("data_protesto") or "") > t["vencimento"]:
            i1 = i1 or "1"
            dp = boleto_ref.dias(t["vencimento"], t["data_protesto"])
        else:
            i1, dp = "3", 0
        i2 = i2 or "2"
        db = boleto_ref.dias(t["vencimento"], t["data_baixa"]) if t.get("data_baixa") else 0
        juros = centavos(t.get("juros") or "0") > 0
        desconto = centavos(t.get("desconto") or "0") > 0 and t.get("data_desconto")
        multa = Decimal(t.get("multa") or "0") > 0
        cep = digitos(s.get("cep"))
        tipo_av = "0" if not (av.get("cnpjcpf") or "").strip() else PESSOA.get(av.get("pessoa"), " ")

        def cab(seg):
            return [(1, 8, "24600013"), (9, 13, z(seq, 5)), (14, 14, seg), (15, 15, " "), (16, 17, mov)]
        seq += 1
        recs.append(cab("P") + [
            (18, 37, a(ced["convenio"], 20)), (38, 38, "5"), (39, 41, "000"), (42, 43, "00"),
            (44, 46, z(ced["modalidade"], 3)), (47, 56, nn10(t)), (57, 57, dv(ced, t)), (58, 58, carac),
            (59, 61, "122"), (62, 62, "2"), (63, 77, a(t.get("seu_numero", "")[:15], 15)),
            (78, 85, data(t["vencimento"], "ddmmyyyy")), (86, 100, z(centavos(t["valor"]), 15)),
            (101, 106, "0" * 6), (107, 108, "02"), (109, 109, "S" if t.get("aceite") else "N"),
            (110, 117, data(t.get("data_documento"), "ddmmyyyy")), (118, 118, "1" if juros else "3"),
            (119, 126, data(t.get("data_juros"), "ddmmyyyy") if juros else "0" * 8),
            (127, 141, z(centavos(t.get("juros") or "0"), 15)), (142, 142, "1" if desconto else "0"),
            (143, 150, data(t["data_desconto"], "ddmmyyyy") if desconto else "0" * 8),
            (151, 165, z(centavos(t.get("desconto") or "0"), 15)), (166, 180, z(centavos(t.get("iof") or "0"), 15)),
            (181, 195, z(centavos(t.get("abatimento") or "0"), 15)), (196, 220, a(nn10(t) + dv(ced, t), 25)),
            (221, 221, i1), (222, 223, z(dp, 2)), (224, 224, i2), (225, 227, z(db, 3)), (228, 229, "09"),
            (230, 239, "0" * 10), (240, 240, " ")])
        seq += 1
        endereco = (s.get("logradouro", "").strip() + " " + s.get("numero", "").strip() +
                    s.get("complemento", "").strip()).strip()
        recs.append(cab("Q") + [
            (18, 18, PESSOA.get(s.get("pessoa"), "1")), (19, 33, z(digitos(s.get("cnpjcpf")) or 0, 15)),
            (34, 73, a(s["nome"], 40)), (74, 113, a(endereco, 40)), (114, 128, a(s.get("bairro", ""), 15)),
            (129, 133, z(cep[:5] or 0, 5)), (134, 136, z(cep[5:8] or 0, 3)), (137, 151, a(s.get("cidade", ""), 15)),
            (152, 153, a(s.get("uf", ""), 2)), (154, 154, tipo_av), (155, 169, z(digitos(av.get("cnpjcpf")) or 0, 15)),
            (170, 209, a(av.get("nome", ""), 40)), (210, 212, "000"), (213, 240, " " * 28)])
        seq += 1
        msg = t.get("mensagem", [])
        recs.append(cab("R") + [
            (18, 65, "0" * 48), (66, 66, "2" if multa else "0"),
            (67, 74, data(t.get("data_multa"), "ddmmyyyy") if multa else "0" * 8),
            (75, 89, z(cents_multa(t, 10000), 15)), (90, 99, " " * 10), (100, 139, a(msg[0] if msg else "", 40)),
            (140, 179, a(msg[1] if len(msg) > 1 else "", 40)), (180, 240, " " * 61)])
        nfes = t.get("nfes", [])
        if nfes:
            seq += 1

            def nota(x):
                return (a(x["numero"], 15) + z(centavos(x["valor"]), 15) + data(x["emissao"], "ddmmyyyy") +
                        a(x["chave"], 44))
            recs.append(cab("Y") + [(18, 19, "52"), (20, 101, nota(nfes[0])),
                                    (102, 183, nota(nfes[1]) if len(nfes) > 1 else " " * 15 + "0" * 67),
                                    (184, 240, " " * 57)])
    recs.append([(1, 8, "24600015"), (9, 17, " " * 9), (18, 23, z(seq + 2, 6)), (24, 29, z(qtd["1"], 6)),
                 (30, 46, z(val["1"], 17)), (47, 52, z(qtd["5"], 6)), (53, 69, z(val["5"], 17)),
                 (70, 75, z(qtd["3"], 6)), (76, 92, z(val["3"], 17)), (93, 98, z(qtd["4"], 6)),
                 (99, 115, z(val["4"], 17)), (116, 240, " " * 125)])
    recs.append([(1, 3, "246"), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
                 (24, 29, z(seq + 4, 6)), (30, 35, "000000"), (36, 240, " " * 205)])
    return recs


# ---------------------------------------------------------------- returns

MOTIVOS_FIXTURE = {2: ["00", "  ", "08", "00", "00"], 3: ["08", "AB", "77"], 6: ["08", "01"], 28: ["08", "14"],
                   11: ["08"], 10: ["07"], 26: ["HD", "DP"], 99: ["05"]}


def retorno(layout, d):
    assert layout == "240"
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    doc = z(digitos(ced["cnpjcpf"]), 14)
    linhas = [monta([(1, 3, "246"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, doc),
                     (33, 52, a(ced["convenio"], 20)), (53, 72, " " * 20), (73, 102, a(ced["nome"], 30)),
                     (103, 132, a("BANCO ABC BRASIL", 30)), (133, 142, " " * 10), (143, 143, "2"),
                     (144, 151, hoje.strftime("%d%m%Y")), (152, 157, "120000"), (158, 163, z(d["arquivo"], 6)),
                     (164, 240, " " * 77)], 240),
              monta([(1, 3, "246"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "T"), (10, 240, " " * 231)], 240)]
    esperado = []
    codigos = sorted(set(TIPOS_240) | set(TIPOS_COMUNS)) + [99]
    for i, cod in enumerate(codigos):
        nn = 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        t = tipo(cod)
        pago = valor + 50 if t in PAGAMENTO else 0
        motivos = (MOTIVOS_FIXTURE.get(cod, []) + ["00"] * 5)[:5]
        lidos = [m for m in motivos if m.strip() not in ("", "00")]
        linhas.append(monta([
            (1, 3, "246"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(2 * i + 1, 5)), (14, 14, "T"), (15, 15, " "),
            (16, 17, z(cod, 2)), (18, 46, " " * 29), (47, 56, z(nn, 10)), (57, 57, " "), (58, 58, "1"),
            (59, 73, a("DOC%d" % i, 15)), (74, 81, venc.strftime("%d%m%Y")), (82, 96, z(valor, 15)),
            (97, 132, " " * 36), (133, 133, "2"), (134, 148, z(digitos("11444777000161"), 15)),
            (149, 188, a("PAGADOR %d" % i, 40)), (189, 198, " " * 10), (199, 213, z(250, 15)),
            (214, 223, "".join(motivos)), (224, 240, " " * 17)], 240))
        linhas.append(monta([
            (1, 3, "246"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(2 * i + 2, 5)), (14, 14, "U"), (15, 15, " "),
            (16, 17, z(cod, 2)), (18, 32, z(50 if pago else 0, 15)), (33, 77, z(0, 45)), (78, 92, z(pago, 15)),
            (93, 107, z(0, 15)), (108, 137, z(0, 30)), (138, 145, hoje.strftime("%d%m%Y")),
            (146, 153, hoje.strftime("%d%m%Y")), (154, 240, " " * 87)], 240))
        esperado.append({
            "tipo": t, "codigo": z(cod, 2), "descricao": descricao_lida(cod), "motivos": lidos,
            "descricoes": [motivo(cod, m) for m in lidos], "nosso_numero": nn,
            "valor": "%d.%02d" % (valor // 100, valor % 100), "pago": "%d.%02d" % (pago // 100, pago % 100),
            "vencimento": venc.isoformat(), "documento": "DOC%d" % i, "pagamento": t in PAGAMENTO, "liquidacao": ""})
    linhas.append(monta([(1, 3, "246"), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(len(linhas), 6)),
                         (24, 240, " " * 217)], 240))
    linhas.append(monta([(1, 3, "246"), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
                         (24, 29, z(len(linhas) + 1, 6)), (30, 35, "0" * 6), (36, 240, " " * 205)], 240))
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_abc(ced, t),
              lambda layout, d: registros_400(d) if layout == "400" else registros_240(d), retorno)
