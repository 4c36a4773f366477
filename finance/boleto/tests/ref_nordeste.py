#!/usr/bin/env python3
"""The reference of Banco do Nordeste (004): slips from the bank's rules (the own-number
digit of weights 2 to 8, the free field of branch, account, own number and wallet
code), the CNAB 400 remittance field by field and CNAB 400 returns with every
occurrence code of the bank and one it does not list, their reasons as the row of
error flags. Subcommands as ref_brasil.py's.
"""
import datetime

from boleto_ref import a, calc, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_brasil import barras_de, cents, principal, saida_boleto, seq
from ref_hsbc import DESCRICOES as DESCRICOES_HSBC, TIPOS as TIPOS_HSBC

# ---------------------------------------------------------------- codes: HSBC's, changed

TIPOS = {c: t for c, t in TIPOS_HSBC.items() if c not in (3, 31, 38)}
TIPOS[51] = "toRetornoRegistroRecusado"
OUTRAS = "toRetornoOutrasOcorrencias"
DESCRICOES = {c: t for c, t in DESCRICOES_HSBC.items() if c not in (3, 31, 38)}
DESCRICOES[51] = "51-Entrada Rejeitada"
PAGAMENTOS = {6, 15, 16, 17}

ERROS = {
    1: "01-Falta valor do IOC.",
    2: "02-Não permite desconto/ abatimento.",
    3: "03-Código do serviço inválido",
    4: "04-Novo vencimento igual/ menor que o da entrada.",
    5: "05-Novo vencimento igual ao do Título.",
    6: "06-Espécie Documento Inválida.",
    7: "07-Espécie Documento Inexistente.",
    8: "08-Tipo Operação Inválida.",
    9: "09-Tipo Operação Inexistente.",
    10: "10-Contrato Proibido para esta Carteira.",
    11: "11-Falta Número do Contrato.",
    12: "12-Proibido Informar Tipo de Conta.",
    13: "13-Tipo de Conta do Contrato Inexistente.",
    14: "14-Dígito de Contrato não confere.",
    15: "15-Contrato Inexistente.",
    16: "16-Data de Emissão Inválida.",
    17: "17-Falta Valor do Título.",
    18: "18-Vencimento Inválido.",
    19: "19-Data Vencimento Anterior a Emissão.",
    20: "20-Falta Vencimento Desconto.",
    21: "21-Data Desconto Inválida.",
    22: "22-Data Desconto Posterior ao Vencimento.",
    23: "23-Falta Valor Desconto.",
    24: "24-Falta Mora-1-Dia.",
    25: "25-Banco/Agência Cobrador Inexistente.",
    26: "26-BCO/AGE Cobrador não Cadastrado.",
    27: "27-Código Pessoa Inválido.",
    28: "28-Falta CEP, Banco e Agência Cobrador.",
    29: "29-Falta Nome Sacado.",
    30: "30-Falta Endereço.",
    31: "31-Falta Cidade.",
    32: "32-Falta Estado.",
    33: "33-Estado Inválido.",
    34: "34-Falta CPF/ CGC do Sacado.",
    35: "35-Falta numeração - Bloquete emitido.",
    36: "36-Título Pré-Numerado já Existente.",
    37: "37-Dígito do Título Não Confere.",
    38: "38-Proibido Protestar.",
    39: "39-Proibido título pré-numerado p/ Correspondente.",
    40: "40-Dígito Cliente/ Contrato com Erro.",
    41: "41-Dígito Nosso Número com Erro.",
    42: "42-Título Inexistente.",
    43: "43-Título Liquidado.",
    44: "44-Título Não Pode Ser Baixado.",
    45: "45-Valor Nominal Incorreto.",
    46: "46-Proibido Taxa – Multa p/ Correspondente.",
    47: "47-Falta Tipo de Conta do Contrato.",
    48: "48-Tipo de Conta Inexistente.",
    49: "49-Dígito Contrato Não Confere.",
    50: "50-Dígito do Título Não Confere.",
    51: "51-Título Inexistente ou Liquidado.",
    52: "52-Valor Abatimento Inválido.",
    53: "53-Data Vencimento Inválida.",
    54: "54-Estado Inválido.",
    55: "55-Falta Tipo de Pessoa P/ Alteração de CGC/ CPF.",
    56: "56-CPF/ CGC com Erro.",
    57: "57-Data Emissão Inválida.",
    58: "58-Data Vencimento Desconto Inválida.",
    59: "59-Aceite Inválido para Espécie Documento.",
    60: "60-Não Aceite Inválido para Espécie Documento.",
    61: "61-Banco/ Agência Cobrador Inválido.",
    62: "62-Limite Operacional Não Cadastrado.",
    63: "63-Título já em situação de protesto.",
    64: "64-Proibido alterar vencimento título descontado.",
    65: "65-Proibido informar nosso número p/ cod. carteira.",
    66: "66-Falta vencimento desconto-2.",
    67: "67-Data desconto-2 inválida.",
    68: "68-Data desconto-2 posterior ao vencimento.",
    69: "69-Falta valor desconto-2.",
    70: "70-Data vencimento desconto-2 inválida.",
    71: "71-IOC maior que valor do título.",
    72: "72-CEP não pertence ao Estado.",
    73: "73-Seu número já existente.",
    74: "74-Moeda Inválida para o tipo de Operação.",
    75: "75-Moeda inexistente.",
    76: "76-Nosso número/ dígito com erro.",
    77: "77-Dias vencidos superior ao prazo de devolução.",
}


def descricao_lida(cod):
    if cod in DESCRICOES:
        return DESCRICOES[cod]
    return z(cod, 2) + " - Ocorrência sem descrição"


# ---------------------------------------------------------------- slips

def dv_nordeste(nn7):
    return calc(nn7, 2, 8, 0, 0)[2]


CARTEIRAS = {"01": "21", "04": "21", "02": "41", "05": "41", "06": "31", "I": "51"}


def carteira(c):
    c = z(int(c), 2) if c.isdigit() else c
    return CARTEIRAS.get(c, c)


def boleto_nordeste(ced, t):
    nn = z(seq(t), 7)
    dv = str(dv_nordeste(nn))
    livre = (z(int(digitos(ced["agencia"])), 4) + z(int(digitos(ced["conta"])), 7) + (ced["conta_digito"] or "0")[0] +
             nn + dv + carteira(t["carteira"]) + "000")
    corpo = "004" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    return saida_boleto(barras_de(corpo), dv, nn + "-" + dv)


# ---------------------------------------------------------------- remittance, transcribed

ESPECIES = {"DM": "01", "NP": "02", "NS": "03", "CS": "04", "ND": "11", "DS": "12"}


def dias(de, ate):
    return abs((datetime.date.fromisoformat(ate[:10]) - datetime.date.fromisoformat(de[:10])).days)


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    ag, ct = z(int(digitos(ced["agencia"])), 4), z(int(digitos(ced["conta"])), 7)
    dig = (ced.get("conta_digito") or "0")[0]
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 30, ag), (31, 32, "00"), (33, 39, ct),
             (40, 40, dig), (41, 46, " " * 6), (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "004"),
             (80, 94, a("B. DO NORDESTE", 15)), (95, 100, data(agora, "ddmmyy")), (101, 394, " " * 294),
             (395, 400, "000001")]]
    for t in d["titulos"]:
        s = t["sacado"]
        nn = z(seq(t), 7)
        from decimal import Decimal
        multa = Decimal(t.get("multa") or "0")
        if t.get("multa_fixa"):
            multa = multa / Decimal(t["valor"]) * 100
        i1, i2 = (t.get("instrucao1") or "").strip(), (t.get("instrucao2") or "").strip()
        inst = z(int(i1 or 0), 2) + z(int(i2 or 0), 2) if (i1 or i2) else "0000"
        dd = data(t["data_desconto"], "ddmmyy") if (t.get("data_desconto") or "") >= "2000-01-01" else "000000"
        esp = (t.get("especie") or "DM").strip()
        dp = dias(t["vencimento"], t["data_protesto"]) if t.get("data_protesto") else 0
        msg = t.get("mensagem", [])
        recs.append([
            (1, 1, "1"), (2, 17, " " * 16), (18, 21, ag), (22, 23, "00"), (24, 30, ct), (31, 31, dig),
            (32, 33, z(int(multa), 2)), (34, 37, " " * 4), (38, 62, maiusculas(a(t.get("seu_numero"), 25))),
            (63, 69, nn), (70, 70, str(dv_nordeste(nn))), (71, 86, "0" * 16), (87, 99, z(cents(t, "desconto"), 13)),
            (100, 107, " " * 8), (108, 108, "4"), (109, 110, t.get("movimento", "01")),
            (111, 120, maiusculas(a(t["documento"], 10))), (121, 126, data(t["vencimento"], "ddmmyy")),
            (127, 139, z(centavos(t["valor"]), 13)), (140, 146, "0" * 7), (147, 147, " "),
            (148, 149, maiusculas(ESPECIES.get(esp) or a(esp, 2))), (150, 150, "S" if t.get("aceite") else "N"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 160, inst),
            (161, 173, z(cents(t, "juros"), 13)), (174, 179, dd), (180, 192, z(cents(t, "desconto"), 13)),
            (193, 205, z(cents(t, "iof"), 13)), (206, 218, z(cents(t, "abatimento"), 13)),
            (219, 220, {"fisica": "01", "juridica": "02"}.get(s.get("pessoa", "fisica"), "99")),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 314, maiusculas(a(s.get("logradouro", "") + " " + s.get("numero", ""), 40))),
            (315, 326, maiusculas(a(s.get("complemento"), 12))), (327, 334, z(digitos(s.get("cep")) or 0, 8)),
            (335, 349, maiusculas(a(s.get("cidade"), 15))), (350, 351, maiusculas(a(s.get("uf"), 2))),
            (352, 391, maiusculas(a(msg[0] if msg else "", 40))), (392, 393, z(dp, 2) if dp > 0 else "99"),
            (394, 394, "0"), (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


# ---------------------------------------------------------------- returns

# The error flags each code of the fixture sets (their numbers); a settlement's flags
# at 296-301 (17 to 22) are its credit date and read as none.
FLAGS = {51: [1, 37, 77], 27: [44], 2: [17, 20]}


def codigos():
    return sorted(TIPOS) + [3, 77]


def retorno(layout, d):
    assert layout == "400"
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    cnpj, ag, ct = digitos(ced["cnpjcpf"]), z(int(digitos(ced["agencia"])), 4), z(int(digitos(ced["conta"])), 7)
    linhas = [monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 30, ag), (31, 32, "00"), (33, 39, ct),
                     (40, 40, ced["conta_digito"][0]), (41, 46, " " * 6), (47, 76, a(ced["nome"], 30)), (77, 79, "004"),
                     (80, 94, a("B. DO NORDESTE", 15)), (95, 100, hoje.strftime("%d%m%y")), (101, 108, " " * 8),
                     (109, 113, z(d["arquivo"], 5)), (114, 119, " " * 6), (120, 125, hoje.strftime("%d%m%y")),
                     (126, 394, " " * 269), (395, 400, "000001")], 400)]
    esperado = []
    for i, cod in enumerate(codigos()):
        s = 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAMENTOS else 0
        tipo = TIPOS.get(cod, OUTRAS)
        flags = [" "] * 77
        for n in FLAGS.get(cod, []):
            flags[n - 1] = "1"
        liquidado = tipo == "toRetornoLiquidado"
        if liquidado:
            flags[16:22] = list(hoje.strftime("%d%m%y")) if pago else list("000000")
        # The flags set give their texts; no reason code is read.
        mot = [n for n in range(1, 78) if flags[n - 1] == "1" and not (liquidado and 17 <= n <= 22)]
        linhas.append(monta([
            (1, 1, "1"), (2, 3, "14"), (4, 17, z(cnpj, 14)), (18, 37, " " * 20), (38, 62, a("SN%d" % i, 25)),
            (63, 69, z(s, 7)), (70, 107, " " * 38), (108, 108, "4"), (109, 110, z(cod, 2)),
            (111, 116, hoje.strftime("%d%m%y")), (117, 126, a("DOC%d" % i, 10)), (127, 146, " " * 20),
            (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)), (166, 175, " " * 10),
            (176, 188, z(250, 13)), (189, 201, z(0, 13)), (202, 214, " " * 13), (215, 227, z(0, 13)),
            (228, 240, z(0, 13)), (241, 253, z(0, 13)), (254, 266, z(pago, 13)), (267, 279, z(50 if pago else 0, 13)),
            (280, 356, "".join(flags)), (357, 394, " " * 38), (395, 400, z(len(linhas) + 1, 6))], 400))
        esperado.append({
            "tipo": tipo, "codigo": z(cod, 2), "descricao": descricao_lida(cod), "motivos": [],
            "descricoes": [ERROS[n] for n in mot], "nosso_numero": s, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod in PAGAMENTOS, "liquidacao": ""})
    linhas.append("9" + "2" + "01" + "004" + " " * 387 + z(len(linhas) + 1, 6))
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_nordeste(ced, t), lambda layout, d: registros_400(d), retorno)
