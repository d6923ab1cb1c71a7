"""The build list: a scene's build index is its place here. Index 0 is the garage, 1 the main
ride the map screen loads by name. A scene that no module builds is a placeholder."""

SCENES = ["garage", "touchuus1", "lobby", "netride3", "ride4", "netride5", "netride6",
          "challenge", "ride8", "ride9", "ride10", "ride11", "ride12", "ride13", "ride14",
          "ride15", "ride16", "ride17", "packetseries", "scenario19"]
