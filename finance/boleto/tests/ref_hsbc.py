#!/usr/bin/env python3
"""The reference of HSBC (399): slips of the registered product (wallet "CSB": the own
number printed with the agreement and a modulo-11 digit of weights 2 to 7) and of the
unregistered one (wallet "CNR": three check characters over own number, due date and
beneficiary code, the barcode with a Julian due date), the CNAB 400 remittance field
by field, and CNAB 400 (registered and CNR) and CNAB 240 returns with every occurrence
code of the bank and one it does not list. Subcommands as ref_brasil.py's.
"""
import datetime

from boleto_ref import a, calc, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_brasil import barras_de, cabeca_240, cents, principal, saida_boleto

# ---------------------------------------------------------------- codes

# Code -> kind as the slip component names it (several names of the bank's table are
# the same kind under another name).
TIPOS = {2: "toRetornoRegistroConfirmado", 3: "toRetornoRegistroRecusado", 6: "toRetornoLiquidado",
         9: "toRetornoBaixadoViaArquivo", 10: "toRetornoBaixadoInstAgencia", 11: "toRetornoTituloEmSer",
         12: "toRetornoAbatimentoConcedido", 13: "toRetornoAbatimentoCancelado", 14: "toRetornoVencimentoAlterado",
         15: "toRetornoLiquidadoEmCartorio", 16: "toRetornoLiquidado", 17: "toRetornoLiquidadoAposBaixaOuNaoRegistro",
         18: "toRetornoAcertoDepositaria", 19: "toRetornoRecebimentoInstrucaoProtestar",
         20: "toRetornoRecebimentoInstrucaoSustarProtesto", 21: "toRetornoAcertoControleParticipante",
         22: "toRetornoRecebimentoInstrucaoAlterarDados", 23: "toRetornoEncaminhadoACartorio",
         24: "toRetornoEntradaRejeitaCEPIrregular", 27: "toRetornoBaixaRejeitada", 28: "toRetornoDebitoTarifas",
         29: "toRetornoOcorrenciasDoSacado", 30: "toRetornoAlteracaoOutrosDadosRejeitada",
         31: "toRetornoLiquidadoPorConta", 32: "toRetornoComandoRecusado", 33: "toRetornoRecebimentoInstrucaoAlterarDados",
         34: "toRetornoRetiradoDeCartorio", 35: "toRetornoDesagendamentoDebitoAutomatico",
         38: "toRetornoLiquidadoSemRegistro", 99: "toRetornoRegistroRecusado"}
OUTRAS = "toRetornoOutrasOcorrencias"
DESCRICOES = {2: "02-Entrada Confirmada", 3: "03-Entrada Rejeitada", 6: "06-Liquidação normal",
              9: "09-Baixado Automaticamente via Arquivo", 10: "10-Baixado conforme instruções da Agência",
              11: "11-Em Ser - Arquivo de Títulos pendentes", 12: "12-Abatimento Concedido",
              13: "13-Abatimento Cancelado", 14: "14-Vencimento Alterado", 15: "15-Liquidação em Cartório",
              16: "16-Titulo Pago em Cheque - Vinculado",
              17: "17-Liquidação após baixa ou Título não registrado", 18: "18-Acerto de Depositária",
              19: "19-Confirmação Recebimento Instrução de Protesto",
              20: "20-Confirmação Recebimento Instrução Sustação de Protesto",
              21: "21-Acerto do Controle do Participante", 22: "22-Titulo com Pagamento Cancelado",
              23: "23-Entrada do Título em Cartório", 24: "24-Entrada rejeitada por CEP Irregular",
              27: "27-Baixa Rejeitada", 28: "28-Débito de tarifas/custas", 29: "29-Ocorrências do Sacado",
              30: "30-Alteração de Outros Dados Rejeitados",
              31: "31-Liquidação normal em Cheque/Compensação/Banco Correspondente", 32: "32-Instrução Rejeitada",
              35: "35-Desagendamento do débito automático",
              38: "38-Liquidação de título não registrado - em dinheiro"}
PAGAMENTOS = {6, 15, 16, 17, 31, 38}

# A few entries of the shared reason table.
MOTIVOS = {("toRetornoRegistroConfirmado", 0): "00-Ocorrencia aceita",
           ("toRetornoRegistroConfirmado", 48): "48-CEP invalido",
           ("toRetornoRegistroRecusado", 7): "Agencia\\Conta\\Digito invalido",
           ("toRetornoLiquidado", 0): "00-Titulo pago com dinheiro",
           ("toRetornoLiquidado", 15): "15-Titulo pago com cheque",
           ("toRetornoBaixadoViaArquivo", 10): "10=Baixa comandada pelo cliente",
           ("toRetornoBaixadoViaArquivo", 0): "00-Ocorrencia aceita",
           ("toRetornoBaixadoInstAgencia", 0): "00-Baixado conforme instrucoes na agencia",
           ("toRetornoLiquidadoEmCartorio", 0): "00-Pago com dinheiro",
           ("toRetornoLiquidadoAposBaixaOuNaoRegistro", 0): "00-Pago com dinheiro",
           ("toRetornoBaixaRejeitada", 77): "70-Transferencia para desconto nao permitido para a carteira",
           ("toRetornoDebitoTarifas", 3): "03-Tarifa de sustação",
           ("toRetornoDebitoTarifas", 5): "05-Tarifa de outras instrucoes",
           ("toRetornoOcorrenciasDoSacado", 78): "78-Sacado alega que faturamento e indevido"}


def tipo_hsbc(cod):
    return TIPOS.get(cod, OUTRAS)


def descricao_lida(cod):
    if cod in DESCRICOES:
        return DESCRICOES[cod]
    return z(cod, 2) + " - Ocorrência sem descrição"


def motivo_hsbc(tipo, m):
    return MOTIVOS.get((tipo, m), "%02d - Outros Motivos" % m)


# ---------------------------------------------------------------- slips

def dv11(texto, ultimo=9):
    return calc(texto, 2, ultimo, 0, 0)[2]


def registrada(c):
    return c == "CSB" or (c.isdigit() and int(c) == 1)


def juliano(venc):
    if not venc:
        return "0000"
    d = datetime.date.fromisoformat(venc)
    return z(d.timetuple().tm_yday, 3) + str(d.year % 10)


def cnr_digitos(ced, t):
    nn = z(int(digitos(t.get("nosso_numero")) or 0), 13)
    d1 = str(dv11(nn))
    b = int(data(t.get("vencimento"), "ddmmyy"))
    soma = int(nn + d1 + "4") + b + int(ced["codigo"])
    return d1 + "4" + str(dv11(str(soma)))


def impresso(ced, t):
    nn = digitos(t.get("nosso_numero"))
    if len(nn) >= 6:
        base = z(int(nn), 10)
    else:
        base = z(int(ced.get("convenio") or 0), 5) + z(int(nn or 0), 5)
    return base + str(dv11(base, 7))


def boleto_hsbc(ced, t):
    if registrada(t["carteira"]):
        imp = impresso(ced, t)
        livre = (imp + z(int(digitos(ced["agencia"])), 4) + z(int(digitos(ced["conta"])), 5) +
                 z(int(digitos(ced["conta_digito"]) or 0), 2) + "00" + "1")
        nn13 = z(int(digitos(t.get("nosso_numero")) or 0), 13)
        dv = cnr_digitos(ced, t)
    else:
        nn13 = z(int(digitos(t.get("nosso_numero")) or 0), 13)
        livre = z(int(ced["codigo"]), 7) + nn13 + juliano(t.get("vencimento")) + "2"
        dv = cnr_digitos(ced, t)
        imp = nn13 + "-" + dv
    corpo = "399" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    return saida_boleto(barras_de(corpo), dv, imp)


# ---------------------------------------------------------------- remittance, transcribed

ESPECIES = {"DP": "01", "NP": "02", "NS": "03", "RC": "05", "DS": "10", "SD": "08", "CE": "09", "PD": "98"}


def dias(de, ate):
    return abs((datetime.date.fromisoformat(ate[:10]) - datetime.date.fromisoformat(de[:10])).days)


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    ag = z(int(digitos(ced["agencia"])), 4)
    conta = z(int(digitos(ced["conta"] + ced["conta_digito"])), 7)
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 27, "0"), (28, 31, ag), (32, 33, "55"),
             (34, 37, ag), (38, 44, conta), (45, 46, "  "), (47, 76, maiusculas(a(ced["nome"], 30))),
             (77, 79, "399"), (80, 94, a("HSBC", 15)), (95, 100, data(agora, "ddmmyy")), (101, 105, "01600"),
             (106, 108, "BPI"), (109, 110, "  "), (111, 117, "LANCV08"), (118, 394, " " * 277),
             (395, 400, "000001")]]
    for t in d["titulos"]:
        s = t["sacado"]
        dd = data(t["data_desconto"], "ddmmyy") if (t.get("data_desconto") or "") >= "2000-01-01" else "000000"
        i1 = (t.get("instrucao1") or "").strip()
        multa = float(t.get("multa") or 0) > 0
        from decimal import Decimal, ROUND_HALF_UP
        pct = int((Decimal(t.get("multa") or "0") * 100).quantize(Decimal(1), rounding=ROUND_HALF_UP))
        valor_multa = int((Decimal(t["valor"]) * Decimal(t.get("multa") or "0")).quantize(Decimal(1)))
        dmora = dias(t["data_juros"], t["vencimento"]) if t.get("data_juros") else 0
        mov = t.get("movimento", "01")
        if mov in ("04", "05") and cents(t, "abatimento") > 0:
            inst = z(cents(t, "abatimento"), 13)
        elif i1 in ("15", "16") and multa:
            inst = data(t.get("data_juros"), "ddmmyy") + z(pct, 4) + "   "
        elif i1 == "22" and multa:
            inst = z(valor_multa, 10) + z(dmora, 3)
        elif i1 == "24" and multa:
            inst = z(valor_multa, 10) + "000"
        elif i1 in ("73", "74") and multa:
            inst = "      " + z(pct, 4) + z(dmora, 3)
        else:
            inst = "0" * 13
        esp = (t.get("especie") or "DM").strip()
        recs.append([
            (1, 3, "102"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 18, "0"), (19, 22, ag), (23, 24, "55"),
            (25, 28, ag), (29, 35, conta), (36, 37, "  "), (38, 62, maiusculas(a(t.get("seu_numero"), 25))),
            (63, 73, impresso(ced, t)), (74, 79, dd), (80, 90, z(cents(t, "desconto"), 11)), (91, 96, dd),
            (97, 107, z(cents(t, "desconto"), 11)), (108, 108, "1"), (109, 110, mov),
            (111, 120, maiusculas(a(t["documento"], 10))), (121, 126, data(t["vencimento"], "ddmmyy")),
            (127, 139, z(centavos(t["valor"]), 13)), (140, 142, "399"), (143, 147, "00000"),
            (148, 149, maiusculas(ESPECIES.get(esp) or a(esp, 2))), (150, 150, "N"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 158, z(int(i1 or 0), 2)),
            (159, 160, z(int(t.get("instrucao2") or 0), 2)), (161, 173, z(cents(t, "juros"), 13)), (174, 179, dd),
            (180, 192, z(cents(t, "desconto"), 13)), (193, 205, z(cents(t, "iof"), 13)), (206, 218, inst),
            (219, 220, {"fisica": "01", "juridica": "02"}.get(s.get("pessoa", "fisica"), "99")),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 274, maiusculas(a(s["nome"], 40))),
            (275, 312, maiusculas(a(s.get("logradouro", "") + s.get("numero", "") + s.get("complemento", ""), 38))),
            (313, 314, "  "), (315, 326, maiusculas(a(s.get("bairro"), 12))),
            (327, 334, z(digitos(s.get("cep")) or 0, 8)), (335, 349, maiusculas(a(s.get("cidade"), 15))),
            (350, 351, maiusculas(a(s.get("uf"), 2))),
            (352, 390, maiusculas(a((s.get("avalista") or {}).get("nome"), 39))),
            (391, 391, "S" if ced.get("respon", "cliente") != "cliente" else " "),
            (392, 393, z(dias(t["vencimento"], t["data_protesto"]), 2) if t.get("data_protesto") else "  "),
            (394, 394, "9"), (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


# ---------------------------------------------------------------- returns

# The five reasons (CNAB 400 positions 319-328, CNAB 240 segment T 214-223) of some codes.
MOTIVOS_FIXTURE = {2: [0, 48], 3: [7], 6: [15], 9: [10], 27: [77], 28: [3, 5], 29: [78]}
# CNAB 400 code 19 answers at position 295.
RESPOSTA19 = "A"


def codigos():
    return sorted(TIPOS) + [77]


def retorno(layout, d):
    ced = d["cedente"]
    cnr = d.get("cnr", False)
    hoje = datetime.datetime.fromisoformat(d["agora"])
    cnpj, ag = digitos(ced["cnpjcpf"]), z(int(digitos(ced["agencia"])), 4)
    conta = z(int(digitos(ced["conta"])), 5)
    linhas, esperado = [], []
    if layout == "400":
        linhas.append(monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA CNR" if cnr else "COBRANCA", 15)),
                             (27, 27, "0"), (28, 31, ag), (32, 37, " " * 6), (38, 42, conta),
                             (43, 44, z(int(ced["conta_digito"]), 2)), (45, 46, "  "), (47, 76, a(ced["nome"], 30)),
                             (77, 79, "399"), (80, 94, a("HSBC", 15)), (95, 100, hoje.strftime("%d%m%y")),
                             (101, 108, " " * 8), (109, 119, z(int(ced["codigo"]), 11)),
                             (120, 125, hoje.strftime("%d%m%y")), (126, 388, " " * 263), (389, 393, z(d["arquivo"], 5)),
                             (394, 394, " "), (395, 400, "000001")], 400))
    else:
        linhas.append(monta([(1, 3, "399"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"),
                             (19, 32, z(cnpj, 14)), (33, 52, " " * 20), (53, 57, z(ag, 5)), (58, 58, " "),
                             (59, 70, z(int(ced["codigo"][:-1]), 12)), (71, 71, ced["codigo"][-1]), (72, 72, " "),
                             (73, 102, a(ced["nome"], 30)), (103, 132, a("HSBC", 30)), (133, 142, " " * 10),
                             (143, 143, "2"), (144, 151, hoje.strftime("%d%m%Y")), (152, 157, "120000"),
                             (158, 163, z(d["arquivo"], 6)), (164, 240, " " * 77)], 240))
        linhas.append(monta([(1, 3, "399"), (4, 7, "0001"), (8, 8, "1"), (9, 17, "T01  030 "), (18, 18, "2"),
                             (19, 33, z(cnpj, 15)), (34, 199, " " * 166), (200, 207, hoje.strftime("%d%m%Y")),
                             (208, 240, " " * 33)], 240))
    for i, cod in enumerate(codigos()):
        s = 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAMENTOS else 0
        tipo = tipo_hsbc(cod)
        motivos = MOTIVOS_FIXTURE.get(cod, [])
        mot_cod, mot_txt, liquidacao = [], [], ""
        if layout == "400":
            cinco = motivos + [0] * (5 - len(motivos))
            if cod == 19:
                mot_cod, mot_txt = [RESPOSTA19], ["A - Aceito"]
            else:
                for k, m in enumerate(cinco):
                    if k == 0 and m == 0:
                        mot_cod.append("00")
                        mot_txt.append(motivo_hsbc(tipo, 0) if cod in (2, 6, 9, 10, 15, 17) else "Sem Motivo")
                    elif m:
                        mot_cod.append(z(m, 2))
                        mot_txt.append(motivo_hsbc(tipo, m))
            nosso = z(s, 13) if cnr else z(s, 11)
            linhas.append(monta([
                (1, 1, "1"), (2, 3, "14"), (4, 17, z(cnpj, 14)), (18, 37, " " * 20), (38, 62, a("SN%d" % i, 25)),
                (63, 75, nosso if cnr else " " * 13), (76, 82, " " * 7),
                (83, 88, hoje.strftime("%d%m%y") if cnr and pago else "000000"), (89, 107, " " * 19),
                (108, 108, "2" if cnr else "1"), (109, 110, z(cod, 2)), (111, 116, hoje.strftime("%d%m%y")),
                (117, 126, a("DOC%d" % i, 10)), (127, 137, " " * 11 if cnr else nosso), (138, 146, " " * 9),
                (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)), (166, 175, " " * 10),
                (176, 188, z(250, 13)), (189, 227, " " * 39), (228, 240, z(0, 13)), (241, 253, z(0, 13)),
                (254, 266, z(pago, 13)), (267, 279, z(50 if pago else 0, 13)), (280, 294, " " * 15),
                (295, 295, RESPOSTA19 if cod == 19 else " "), (296, 318, " " * 23),
                (319, 328, "".join(z(m, 2) for m in cinco)), (329, 394, " " * 66), (395, 400, z(len(linhas) + 1, 6))],
                400))
        else:
            n = len(linhas) - 1
            campo = "".join(z(m, 2) for m in motivos).ljust(10)
            mot_cod = [z(m, 2) for m in motivos]
            mot_txt = [motivo_hsbc(tipo, m) for m in motivos]
            liquidacao = campo
            linhas.append(monta(cabeca_240("399", n, "T", z(cod, 2)) + [
                (18, 37, " " * 20), (38, 50, z(s, 13)), (51, 57, " " * 7), (58, 58, "2"), (59, 73, a("DOC%d" % i, 15)),
                (74, 81, venc.strftime("%d%m%Y")), (82, 96, z(valor, 15)), (97, 99, "000"), (100, 104, "01234"),
                (105, 198, " " * 94), (199, 213, z(250, 15)), (214, 223, campo), (224, 240, " " * 17)], 240))
            linhas.append(monta(cabeca_240("399", n + 1, "U", z(cod, 2)) + [
                (18, 32, z(50 if pago else 0, 15)), (33, 47, z(0, 15)), (48, 62, z(0, 15)), (63, 77, z(0, 15)),
                (78, 92, z(pago, 15)), (93, 107, z(pago, 15)), (108, 122, z(0, 15)), (123, 137, z(0, 15)),
                (138, 145, hoje.strftime("%d%m%Y")), (146, 153, hoje.strftime("%d%m%Y") if pago else "0" * 8),
                (154, 240, " " * 87)], 240))
        esperado.append({
            "tipo": tipo, "codigo": z(cod, 2), "descricao": descricao_lida(cod), "motivos": mot_cod,
            "descricoes": mot_txt, "nosso_numero": s, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod in PAGAMENTOS, "liquidacao": liquidacao})
    if layout == "400":
        linhas.append("9" + "2" + "01" + "399" + " " * 387 + z(len(linhas) + 1, 6))
    else:
        linhas.append("399" + "0001" + "5" + " " * 9 + z(len(linhas), 6) + " " * 217)
        linhas.append("399" + "9999" + "9" + " " * 9 + "000001" + z(len(linhas) + 1, 6) + "0" * 6 + " " * 205)
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_hsbc(ced, t), lambda layout, d: registros_400(d), retorno)
