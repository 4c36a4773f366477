#!/usr/bin/env python3
"""The reference of Bradesco slips (237) for the Safra correspondent (422): the own
number of wallet, the document's year and nine digits with its modulo-11 digit (weights
2 to 7, a remainder of 1 giving "P", kept out of the barcode), the CNAB 400 remittance
to Safra field by field, and a CNAB 400 return with every occurrence code of the class,
one it does not list and its three-digit reasons. Subcommands as ref_brasil.py's.
Rendimento (ref_rendimento.py) reuses the digit and the slip.
"""
import datetime

from boleto_ref import a, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_brasil import barras_de, carteira_larga, cents, centesimos, principal, saida_boleto

# ---------------------------------------------------------------- codes

TIPOS = {2: "toRetornoRegistroConfirmado", 3: "toRetornoRegistroRecusado", 6: "toRetornoLiquidado",
         7: "toRetornoLiquidadoParcialmente", 9: "toRetornoBaixaAutomatica", 10: "toRetornoBaixadoInstAgencia",
         11: "toRetornoTituloEmSer", 12: "toRetornoAbatimentoConcedido", 13: "toRetornoAbatimentoCancelado",
         14: "toRetornoVencimentoAlterado", 15: "toRetornoLiquidadoEmCartorio", 16: "toRetornoBaixadoFrancoPagamento",
         19: "toRetornoRecebimentoInstrucaoProtestar", 20: "toRetornoRecebimentoInstrucaoSustarProtesto",
         23: "toRetornoEncaminhadoACartorio", 40: "toRetornoBaixaPorProtesto",
         41: "toRetornoLiquidadoAposBaixaOuNaoRegistro", 42: "toRetornoRetiradoDeCartorio",
         43: "toRetornoDespesasProtesto"}
OUTRAS = "toRetornoOutrasOcorrencias"
DESCRICOES = {2: "02-Entrada Confirmada", 3: "03-Entrada Rejeitada", 6: "06-Liquidacao Normal",
              7: "07-Liquidacao Parcial", 9: "09-Baixado Automaticamente", 10: "10-Baixado Conforme Instrucoes",
              11: "11-Titulos em Ser (Para Arquivo Mensal)", 12: "12-Abatimento Concedido",
              13: "13-Abatimento Cancelado", 14: "14-Vencimento Alterado", 15: "15-Liquidacao em Cartorio",
              16: "16-Baixado por Entrega Franco de Pagamento", 19: "19-Confirmacao de Instrucao de Protesto",
              20: "20-Confirmacao de Instrucao de Sustacao de Protesto", 23: "23-Titulo Enviado a Cartorio",
              40: "40-Baixa de Titulo Protestado", 41: "41-Liquidacao de Titulo Baixado",
              42: "42-Titulo Retirado do Cartorio", 43: "43-Despesa de Cartorio"}
PAGAMENTOS = {6, 7, 15, 41}
# The reasons of the fixture (the same texts for every kind).
MOTIVOS = {50: 'Abatimento Com Valor Para Operacao "01" (Entrada de Título)', 1: "Moeda Invalida",
           115: "Especie Doc Invalido Para Modal/Ramo de Atividade (Reservador Cto)"}
# The reason each occurrence of the fixture carries at 105-107.
MOTIVO_FIXTURE = {3: "050", 6: "115", 9: "999", 2: "000", 12: "001"}


def motivo(m):
    return z(m, 3) + ("-" + MOTIVOS[m] if m in MOTIVOS else " - Outros Motivos")


def descricao_lida(cod):
    return DESCRICOES[cod] if cod in TIPOS else z(cod, 2) + " - Ocorrência sem descrição"


# ---------------------------------------------------------------- slips

def dv_bradesco(doc):
    soma, peso = 0, 2
    for c in reversed(doc):
        soma += int(c) * peso
        peso = 2 if peso == 7 else peso + 1
    r = soma % 11
    return "P" if r == 1 else "0" if r == 0 else str(11 - r)


def ano(t):
    return t["data_documento"][2:4] if t.get("data_documento") else "00"


def boleto_safra_bradesco(ced, t):
    cart, nn, aa = carteira_larga(t["carteira"], 2), z(int(digitos(t["nosso_numero"])), 9), ano(t)
    dv = dv_bradesco(cart + aa + nn)
    livre = z(int(digitos(ced["agencia"])), 4) + cart + aa + nn + z(int(digitos(ced["conta"])[-7:]), 7) + "0"
    corpo = "237" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    return saida_boleto(barras_de(corpo), dv, cart + "/" + aa + " " + nn + "-" + dv)


# ---------------------------------------------------------------- remittance, transcribed

OCORRENCIAS_REMESSA = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04",
                       "toRemessaCancelarAbatimento": "05", "toRemessaAlterarVencimento": "06",
                       "toRemessaProtestar": "09", "toRemessaDispensarJuros": "11", "toRemessaTipo18": "08",
                       "toRemessaTipo25": "07", "toRemessaTipo26": "10", "toRemessaCobrarJurosMora": "16",
                       "toRemessaTipo38": "31"}
ESPECIES = {"DM": "01", "NP": "02", "NS": "03", "RC": "05", "DS": "09"}


def dias_entre(de, ate):
    return (datetime.date.fromisoformat(ate) - datetime.date.fromisoformat(de)).days


def registros_400(d):
    ced, agora, rem = d["cedente"], d["agora"], z(d["remessa"], 3)
    cod = z(int(ced["codigo"]), 14)
    recs = [[(1, 19, "01REMESSA01COBRANCA"), (20, 26, " " * 7), (27, 40, cod), (41, 46, " " * 6),
             (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "422"), (80, 90, "BANCO SAFRA"), (91, 94, " " * 4),
             (95, 100, data(agora, "ddmmyy")), (101, 391, " " * 291), (392, 394, rem), (395, 400, "000001")]]
    total = 0
    for t in d["titulos"]:
        s = t["sacado"]
        i2 = (t.get("instrucao2") or "").strip()
        protesto = 0
        if i2.upper() == "10" and t.get("data_protesto") and t["data_protesto"] > t["vencimento"]:
            protesto = dias_entre(t["vencimento"], t["data_protesto"])
        esp = (t.get("especie") or "DM").strip()
        total += centavos(t["valor"])
        recs.append([
            (1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 31, cod), (32, 62, " " * 31),
            (63, 71, z(int(digitos(t["nosso_numero"])), 9)), (72, 101, " " * 30), (102, 102, "0"), (103, 104, "00"),
            (105, 105, " "), (106, 107, z(protesto, 2)), (108, 108, "1"),
            (109, 110, OCORRENCIAS_REMESSA.get(t.get("ocorrencia"), "01")),
            (111, 120, maiusculas(a(t.get("seu_numero"), 10))), (121, 126, data(t["vencimento"], "ddmmyy")),
            (127, 139, z(centavos(t["valor"]), 13)), (140, 142, "237"),
            (143, 147, (digitos(ced["agencia"]).zfill(4) + ced["agencia_digito"]).ljust(5, "0")[:5]),
            (148, 149, maiusculas(ESPECIES.get(esp.upper()) or esp)), (150, 150, "A" if t.get("aceite") else "N"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")),
            (157, 158, z(int((t.get("instrucao1") or "0").strip() or 0), 2)), (159, 160, z(int(i2 or 0), 2)),
            (161, 173, z(cents(t, "juros"), 13)), (174, 179, data(t.get("data_desconto"), "ddmmyy")),
            (180, 192, z(cents(t, "desconto"), 13)), (193, 205, "0" * 13),
            (206, 211, data(t.get("data_multa"), "ddmmyy")), (212, 215, z(centesimos(t.get("multa") or 0), 4)),
            (216, 218, z(cents(t, "abatimento"), 3)),
            (219, 220, {"fisica": "01", "juridica": "02"}.get(s.get("pessoa", "fisica"), "03")),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 314, maiusculas(a(s.get("logradouro", "") + " " + s.get("numero", ""), 40))),
            (315, 324, maiusculas(a(s.get("bairro"), 10))), (325, 326, "  "),
            (327, 334, digitos(s.get("cep")).ljust(8, "0")), (335, 349, maiusculas(a(s.get("cidade"), 15))),
            (350, 351, maiusculas(a(s.get("uf"), 2))),
            (352, 381, maiusculas(a((s.get("avalista") or {}).get("nome"), 30))), (382, 388, " " * 7),
            (389, 391, "422"), (392, 394, rem), (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 368, " " * 367), (369, 376, z(len(d["titulos"]), 8)), (377, 391, z(total, 15)),
                 (392, 394, rem), (395, 400, z(len(recs) + 1, 6))])
    return recs


# ---------------------------------------------------------------- return

def codigos():
    return sorted(TIPOS) + [17]


def retorno(layout, d):
    assert layout == "400"
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    cod = z(int(ced["codigo"]), 14)
    linhas = [monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 40, cod), (41, 46, " " * 6),
                     (47, 76, a(ced["nome"], 30)), (77, 79, "422"), (80, 94, a("BANCO SAFRA", 15)),
                     (95, 100, hoje.strftime("%d%m%y")), (101, 391, " " * 291), (392, 394, z(d["arquivo"], 3)),
                     (395, 400, "000001")], 400)]
    esperado = []
    for i, c in enumerate(codigos()):
        s = 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if c in PAGAMENTOS else 0
        m = MOTIVO_FIXTURE.get(c, "   ")
        linhas.append(monta([
            (1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 37, " " * 20),
            (38, 62, a("SN%d" % i, 25)), (63, 71, z(s, 9)), (72, 104, " " * 33), (105, 107, m), (108, 108, "1"),
            (109, 110, z(c, 2)), (111, 116, hoje.strftime("%d%m%y")), (117, 126, a("DOC%d" % i, 10)),
            (127, 146, " " * 20), (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)),
            (166, 175, " " * 10), (176, 188, z(250, 13)), (189, 201, z(0, 13)), (202, 214, " " * 13),
            (215, 227, z(0, 13)), (228, 240, z(0, 13)), (241, 253, z(0, 13)), (254, 266, z(pago, 13)),
            (267, 279, z(50 if pago else 0, 13)), (280, 292, z(0, 13)), (293, 295, "   "),
            (296, 301, hoje.strftime("%d%m%y") if pago else "000000"), (302, 394, " " * 93),
            (395, 400, z(len(linhas) + 1, 6))], 400))
        com = m.strip() and int(m) > 0
        esperado.append({
            "tipo": TIPOS.get(c, OUTRAS), "codigo": z(c, 2), "descricao": descricao_lida(c),
            "motivos": [m] if com else [], "descricoes": [motivo(int(m))] if com else [],
            "nosso_numero": s, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": c in PAGAMENTOS, "liquidacao": ""})
    linhas.append("9" + " " * 393 + z(len(linhas) + 1, 6))
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_safra_bradesco(ced, t), lambda layout, d: registros_400(d), retorno)
