#!/usr/bin/env python3
"""The reference of Banco Daycoval (707): the own number of ten digits with its
modulo-10 digit (over the wallet and number, the branch in front for the wallets that
ask for it), the barcode of branch, wallet, operation and number, the CNAB 400
remittance field by field with the invoice records of each title (three invoices a
record), and a CNAB 400 return with every occurrence code of the class, unlisted ones
and the reasons as read. Subcommands as ref_brasil.py's. The invoice records are
shared with Banco Pine (ref_pine.py).
"""
import datetime

from boleto_ref import a, centavos, data, digitos, fator_vencimento, maiusculas, mod10, monta, z
from ref_brasil import barras_de, carteira_larga, cents, principal, saida_boleto

TIPOS = {2: "toRetornoRegistroConfirmado", 3: "toRetornoRegistroRecusado", 5: "toRetornoAlteracaoSeuNumero",
         22: "toRetornoAlteracaoSeuNumero", 6: "toRetornoLiquidado", 8: "toRetornoLiquidadoEmCartorio",
         9: "toRetornoBaixaAutomatica", 10: "toRetornoBaixaPorTerSidoLiquidado", 12: "toRetornoAbatimentoConcedido",
         13: "toRetornoAbatimentoCancelado", 14: "toRetornoVencimentoAlterado", 15: "toRetornoBaixaRejeitada",
         16: "toRetornoInstrucaoRejeitada", 19: "toRetornoRecebimentoInstrucaoProtestar",
         20: "toRetornoRecebimentoInstrucaoSustarProtesto", 23: "toRetornoEncaminhadoACartorio",
         24: "toRetornoRecebimentoInstrucaoNaoProtestar", 28: "toRetornoDebitoTarifas", 40: "toRetornoDebitoTarifas",
         96: "toRetornoDebitoTarifas", 97: "toRetornoDebitoTarifas", 98: "toRetornoDebitoTarifas",
         99: "toRetornoDebitoTarifas", 43: "toRetornoProtestado"}
OUTRAS = "toRetornoOutrasOcorrencias"
# The bank's text of each code, also of those whose kind writes back another code.
DESCRICOES = {2: "02 Entrada Confirmada", 3: "03 Entrada Rejeitada", 5: "05 Campo Livre Alterado",
              6: "06 Liquidação Normal", 8: "08 Liquidação em Cartório", 9: "09 Baixa Automática",
              10: "10 Baixa pôr ter sido liquidado", 12: "12 Confirma Abatimento", 13: "13 Abatimento Cancelado",
              14: "14 Vencimento Alterado", 15: "15 Baixa Rejeitada", 16: "16 Instrução Rejeitada",
              19: "19 Confirma Recebimento de Ordem de Protesto", 20: "20 Confirma Recebimento de Ordem de Sustação",
              23: "23 Título enviado para Cartório", 24: "24 Confirma recebimento de ordem de não protestar",
              22: "22 Seu Número Alterado", 28: "28 Débito de tarifas/custas – Correspondentes",
              40: "40 Tarifa de entrada (debitada na liquidação)", 43: "43 Baixado por ter sido protestado",
              96: "96 Tarifa sobre instruções – Mês anterior", 97: "97 Tarifa sobre baixas – Mês anterior",
              98: "98 Tarifa sobre entradas – Mês anterior",
              99: "99 Tarifa sobre instrução de protesto/sustação – mês anterior"}
PAGAMENTOS = {6, 8}
# Reasons of the fixture at 378-379, kept as read (trimmed) with no text.
MOTIVO_FIXTURE = {3: "14", 16: "AB", 15: " 7"}
CARTEIRAS_SEM_AGENCIA = {"116", "117", "119", "134", "135", "136", "104", "147", "105", "112", "212", "166", "113",
                         "126", "131", "145", "150", "168"}


def descricao_lida(cod):
    return DESCRICOES[cod] if cod in DESCRICOES else z(cod, 2) + " - Ocorrência sem descrição"


# ---------------------------------------------------------------- slips

def dv_daycoval(ced, cart, nn):
    doc = (cart if cart in CARTEIRAS_SEM_AGENCIA else z(int(digitos(ced["agencia"])), 4) + cart) + nn
    return str(mod10(doc))


def boleto_daycoval(ced, t):
    cart, nn = carteira_larga(t["carteira"], 3), z(int(digitos(t["nosso_numero"])), 10)
    dv = dv_daycoval(ced, cart, nn)
    livre = z(int(digitos(ced["agencia"])), 4) + cart + z(int(ced["operacao"]), 7) + nn + dv
    corpo = "707" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    return saida_boleto(barras_de(corpo), dv, cart + "/" + nn + "-" + dv)


# ---------------------------------------------------------------- remittance, transcribed

OCORRENCIAS_REMESSA = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04",
                       "toRemessaCancelarAbatimento": "05", "toRemessaAlterarVencimento": "06",
                       "toRemessaTipo25": "07", "toRemessaTipo18": "08", "toRemessaProtestar": "09",
                       "toRemessaTipo26": "10", "toRemessaDispensarJuros": "11"}
ESPECIES = {"DM": "01", "NP": "02", "NS": "03", "RC": "05", "DS": "09"}


def registros_notas(t, proximo):
    """The invoice records of a title: three invoices a record in 80-position blocks,
    an empty block 15 blanks and 65 zeros; as built (no upper case)."""
    notas, recs = t.get("notas") or [], []
    for g in range(0, len(notas), 3):
        campos, de = [(1, 1, "4")], 2
        for k in range(3):
            if g + k < len(notas):
                n = notas[g + k]
                campos += [(de, de + 14, a(n["numero"], 15)), (de + 15, de + 27, z(centavos(n["valor"]), 13)),
                           (de + 28, de + 35, data(n["emissao"], "ddmmyyyy")), (de + 36, de + 79, z(n["chave"], 44))]
            else:
                campos += [(de, de + 14, " " * 15), (de + 15, de + 79, "0" * 65)]
            de += 80
        recs.append(campos + [(242, 394, " " * 153), (395, 400, z(proximo + len(recs), 6))])
    return recs


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    v4 = d.get("versao_lote") == 4
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 46, maiusculas(a(ced["codigo"], 20))),
             (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "707"), (80, 94, a("BANCO DAYCOVAL", 15)),
             (95, 100, data(agora, "ddmmyy")), (101, 394, " " * 294), (395, 400, "000001")]]
    for t in d["titulos"]:
        s = t["sacado"]
        pessoa = {"fisica": "01", "juridica": "02"}.get(s.get("pessoa", "fisica"), "03")
        nn = z(int(digitos(t["nosso_numero"])), 10)
        esp = (t.get("especie") or "DM").strip()
        recs.append([
            (1, 1, "1"), (2, 3, pessoa), (4, 17, z(digitos(ced["cnpjcpf"]), 14)),
            (18, 37, maiusculas(a(ced["codigo"], 20))), (38, 62, maiusculas(a(t.get("seu_numero"), 25))),
            (63, 70, nn[2:10]), (71, 83, "00000" + nn[2:10] if v4 else " " * 13), (84, 107, " " * 24),
            (108, 108, "4" if v4 else "6"), (109, 110, OCORRENCIAS_REMESSA.get(t.get("ocorrencia"), "01")),
            (111, 120, maiusculas(a(t.get("seu_numero"), 10))), (121, 126, data(t["vencimento"], "ddmmyy")),
            (127, 139, z(centavos(t["valor"]), 13)), (140, 142, "707"), (143, 147, "00000"),
            (148, 149, maiusculas(ESPECIES.get(esp.upper()) or esp)), (150, 150, "N"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 160, "0000"), (161, 173, "0" * 13),
            (174, 179, data(t.get("data_desconto"), "ddmmyy")), (180, 192, z(cents(t, "desconto"), 13)),
            (193, 218, "0" * 26), (219, 220, pessoa), (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)),
            (235, 264, maiusculas(a(s["nome"], 30))), (265, 274, " " * 10),
            (275, 314, maiusculas(a(" ".join([s.get("logradouro", ""), s.get("numero", ""),
                                              s.get("complemento", "")]), 40))),
            (315, 326, maiusculas(a(s.get("bairro"), 12))), (327, 334, digitos(s.get("cep")).ljust(8, "0")),
            (335, 349, maiusculas(a(s.get("cidade"), 15))), (350, 351, maiusculas(a(s.get("uf"), 2))),
            (352, 381, maiusculas(a((s.get("avalista") or {}).get("nome"), 30))), (382, 391, " " * 10),
            (392, 393, "00"), (394, 394, "0"), (395, 400, z(len(recs) + 1, 6))])
        recs += registros_notas(t, len(recs) + 1)
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


# ---------------------------------------------------------------- return

def codigos():
    return sorted(TIPOS) + [7, 50]


def retorno(layout, d):
    assert layout == "400"
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    linhas = [monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 46, z(int(ced["codigo"]), 20)),
                     (47, 76, a(ced["nome"], 30)), (77, 79, "707"), (80, 94, a("BANCO DAYCOVAL", 15)),
                     (95, 100, hoje.strftime("%d%m%y")), (101, 108, " " * 8), (109, 113, z(d["arquivo"], 5)),
                     (114, 394, " " * 281), (395, 400, "000001")], 400)]
    esperado = []
    for i, c in enumerate(codigos()):
        s = 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if c in PAGAMENTOS else 0
        m = MOTIVO_FIXTURE.get(c, "  ")
        linhas.append(monta([
            (1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 37, " " * 20),
            (38, 62, a("SN%d" % i, 25)), (63, 72, z(s, 10)), (73, 107, " " * 35), (108, 108, "6"),
            (109, 110, z(c, 2)), (111, 116, hoje.strftime("%d%m%y")), (117, 126, a("DOC%d" % i, 10)),
            (127, 146, " " * 20), (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)),
            (166, 175, " " * 10), (176, 188, z(250, 13)), (189, 214, " " * 26),
            (215, 227, z(0, 13)), (228, 240, z(0, 13)), (241, 253, z(0, 13)), (254, 266, z(pago, 13)),
            (267, 279, z(50 if pago else 0, 13)), (280, 377, " " * 98), (378, 379, m), (380, 394, " " * 15),
            (395, 400, z(len(linhas) + 1, 6))], 400))
        com = bool(m.strip())
        esperado.append({
            "tipo": TIPOS.get(c, OUTRAS), "codigo": z(c, 2), "descricao": descricao_lida(c),
            "motivos": [m.strip()] if com else [], "descricoes": [""] if com else [],
            "nosso_numero": s, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": c in PAGAMENTOS, "liquidacao": ""})
    linhas.append("9" + " " * 393 + z(len(linhas) + 1, 6))
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_daycoval(ced, t), lambda layout, d: registros_400(d), retorno)
